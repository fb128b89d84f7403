#include "tools/demo_server/demo_seed.h"

namespace demo_seed {

void populate(FakeOdooServer& server)
{
    const qint64 uid = server.add_user(QString::fromLatin1(login), QString::fromLatin1(password),
                                       QStringLiteral("Demo User"));
    const struct {
        const char* project;
        QList<const char*> tasks;
    } plan[] = {
        {"Website Redesign", {"Landing page layout", "Contact form", "Performance audit"}},
        {"Mobile App", {"Login screen", "Push notifications"}},
        {"Internal", {"Team meeting", "Code review"}},
    };
    // Newer write dates first in the task list: stagger them by the plan's order.
    int minute = 59;
    for (const auto& p : plan) {
        const qint64 project = server.add_project(QString::fromLatin1(p.project));
        for (const char* task : p.tasks) {
            server.add_task(
                QString::fromLatin1(task), project, {uid},
                QStringLiteral("2026-01-01 12:%1:00").arg(minute--, 2, 10, QLatin1Char('0')));
        }
    }
    server.add_task(QStringLiteral("Email triage"), 0, {uid},
                    QStringLiteral("2026-01-01 11:00:00"));
}

} // namespace demo_seed
