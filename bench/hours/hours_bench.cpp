// Hours under server and machine faults, measured from outside: the release
// executable signs in against the fake Odoo server on a private display and
// is driven as a user would (▶ on a task card, ■ in the header), while the
// bench stages one fault at a time or a seeded random mix of them. The bench
// writes down what the user truly worked and compares the server's entries:
// hours error = sum over sessions of |server length - true length|, plus
// entries dated where nobody worked, over the sum of true lengths.
//   hours_bench [--agent PATH] [--label NAME] [--module current|older|both]
//               [--case NAME]... [--detail]
//   hours_bench --mixed --seed N [--minutes M] [--module ...] [--agent PATH]
// Runs under scripts/headless (its keyring keeps the password). An agent built
// with its tests takes a private single-instance name; a shipped one allows
// one copy per network namespace, so runs side by side go in one each:
//   unshare -n sh -c 'ip link set lo up && exec scripts/headless hours_bench ...'
// Prints one table row per case and module; no figure is asserted.
#include "bench/hours/hours_cases.h"
#include "bench/hours/mixed_run.h"
#include "bench/support/agent_driving.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

QList<Module> chosen_modules(const QString& text)
{
    if (text == QLatin1String("current")) {
        return {Module::Current};
    }
    if (text == QLatin1String("older")) {
        return {Module::Older};
    }
    return {Module::Current, Module::Older};
}

void print_header(const char* first)
{
    std::printf("| %s | module | exe | true s | error s | error %% | entries | left running | "
                "split sessions | extra entries | missing | wrong task | note |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n",
                first);
    std::fflush(stdout);
}

void print_row(const QString& name, Module module, const QString& label, bool ran,
               const SessionLedger::Score& s, const QString& note)
{
    if (!ran) {
        std::printf("| %s | %s | %s | - | - | - | - | - | - | - | - | - | %s |\n", qPrintable(name),
                    qPrintable(module_name(module)), qPrintable(label), qPrintable(note));
    } else {
        std::printf("| %s | %s | %s | %.1f | %.1f | %.1f | %d | %d | %d | %d | %d | %d | %s |\n",
                    qPrintable(name), qPrintable(module_name(module)), qPrintable(label),
                    double(s.true_ms) / 1000.0, double(s.error_ms) / 1000.0, s.error_percent(),
                    s.entries, s.left_running, s.split_sessions, s.extra_entries,
                    s.missing_sessions, s.wrong_task, qPrintable(note));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption agent_option(QStringLiteral("agent"), QStringLiteral("Executable."),
                                          QStringLiteral("path"), QStringLiteral(AGENT_EXECUTABLE));
    const QCommandLineOption label_option(QStringLiteral("label"),
                                          QStringLiteral("The executable's name in the table."),
                                          QStringLiteral("name"), QStringLiteral("after"));
    const QCommandLineOption module_option(QStringLiteral("module"),
                                           QStringLiteral("current, older or both."),
                                           QStringLiteral("which"), QStringLiteral("both"));
    const QCommandLineOption case_option(QStringLiteral("case"),
                                         QStringLiteral("Case to run (repeatable)."),
                                         QStringLiteral("name"));
    const QCommandLineOption detail_option(QStringLiteral("detail"),
                                           QStringLiteral("Print sessions and entries."));
    const QCommandLineOption mixed_option(QStringLiteral("mixed"),
                                          QStringLiteral("The seeded mixed run."));
    const QCommandLineOption seed_option(QStringLiteral("seed"), QStringLiteral("Its seed."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption minutes_option(QStringLiteral("minutes"),
                                            QStringLiteral("Its length in real time."),
                                            QStringLiteral("m"), QStringLiteral("30"));
    const QCommandLineOption picture_option(
        QStringLiteral("picture"),
        QStringLiteral("Only sign in and save the main window here (to check where the bench "
                       "clicks)."),
        QStringLiteral("path"));
    const QCommandLineOption pictures_option(
        QStringLiteral("pictures"),
        QStringLiteral("Save each case's window at its end in this folder."),
        QStringLiteral("folder"));
    parser.addOptions({agent_option, label_option, module_option, case_option, detail_option,
                       mixed_option, seed_option, minutes_option, picture_option, pictures_option});
    parser.addHelpOption();
    parser.process(app);
    if (!agent_driving::remember_password(agent_driving::password)) {
        std::fprintf(stderr, "the credential store did not take the password\n");
        return 1;
    }
    const QString agent = parser.value(agent_option);
    const QString label = parser.value(label_option);
    const QList<Module> modules = chosen_modules(parser.value(module_option));
    const bool detail = parser.isSet(detail_option);

    if (parser.isSet(picture_option)) {
        HoursRig rig(agent, Module::Current);
        const bool saved =
            rig.start_agent() && rig.agent().save_window(parser.value(picture_option));
        rig.agent().quit();
        return saved ? 0 : 1;
    }
    if (parser.isSet(mixed_option)) {
        const unsigned seed = parser.value(seed_option).toUInt();
        const int minutes = parser.value(minutes_option).toInt();
        print_header("seed");
        for (Module module : modules) {
            const mixed_run::Result r = mixed_run::run(agent, module, seed, minutes);
            print_row(QStringLiteral("%1 (%2 min)").arg(seed).arg(minutes), module, label, r.ran,
                      r.score, r.note.isEmpty() ? r.acts : r.acts + QStringLiteral("; ") + r.note);
            if (detail) {
                std::printf("%s\n", qPrintable(r.detail));
                std::fflush(stdout);
            }
        }
        return 0;
    }

    const QStringList all = hours_cases::names();
    QStringList chosen = parser.values(case_option);
    if (chosen.isEmpty()) {
        chosen = all;
    }
    for (const QString& name : chosen) {
        if (!all.contains(name)) {
            std::fprintf(stderr, "no case %s; there are: %s\n", qPrintable(name),
                         qPrintable(all.join(QStringLiteral(", "))));
            return 1;
        }
    }
    print_header("case");
    for (const QString& name : chosen) {
        for (Module module : modules) {
            const QString picture =
                parser.isSet(pictures_option)
                    ? QStringLiteral("%1/%2_%3_%4.png")
                          .arg(parser.value(pictures_option), name, module_name(module), label)
                    : QString();
            const hours_cases::Result r = hours_cases::run(name, agent, module, picture);
            print_row(name, module, label, r.ran, r.score, r.note);
            if (detail) {
                std::printf("%s\n", qPrintable(r.detail));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
