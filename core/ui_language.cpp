#include "core/ui_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>

// Qt takes the layout direction from this entry of the installed
// translations: "RTL" mirrors every window.
struct SourceText {
    const char* source;
    const char* comment;
};
[[maybe_unused]] static const SourceText layout_direction_entry = QT_TRANSLATE_NOOP3(
    "QGuiApplication", "QT_LAYOUT_DIRECTION",
    "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in "
    "right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.");

// The resources live in a static library: their registration is pulled in by
// this reference, outside any namespace as Q_INIT_RESOURCE needs.
static void register_translations()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(agent_translations);
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

const QString english = QStringLiteral("en");
const QString resource_folder = QStringLiteral(":/i18n");

QList<QPointer<QTranslator>>& installed_translators()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

QString& installed_code()
{
    static QString code = english;
    return code;
}

// The embedded codes `ui_language` (e.g. "fr-FR", "zh-Hans-CN") may stand for,
// the closest first.
QStringList candidates(const QString& ui_language)
{
    const QLocale locale(ui_language);
    const QString name = locale.name(); // language_TERRITORY
    QStringList codes{name, name.section(QLatin1Char('_'), 0, 0)};
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript) {
        codes.append(QStringLiteral("zh_CN"));
    }
    return codes;
}

bool load_into_application(const QString& file)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file, resource_folder)) {
        delete translator;
        return false;
    }
    // Installed even when it answers false for a translation still empty.
    QCoreApplication::installTranslator(translator);
    installed_translators().append(translator);
    return true;
}

void remove_installed()
{
    for (const QPointer<QTranslator>& translator : std::as_const(installed_translators())) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed_translators().clear();
    installed_code() = english;
}

} // namespace

QStringList UiLanguage::embedded_languages()
{
    register_translations();
    QStringList codes{english};
    const QStringList files = QDir(resource_folder).entryList({QStringLiteral("agent_*.qm")});
    for (const QString& file : files) {
        const QString code = QFileInfo(file).completeBaseName().mid(6);
        if (code != english) {
            codes.append(code);
        }
    }
    return codes;
}

QString UiLanguage::chosen(const QLocale& locale)
{
    const QStringList embedded = embedded_languages();
    if (const QString wanted = qEnvironmentVariable("AGENT_UI_LANGUAGE");
        embedded.contains(wanted)) {
        return wanted;
    }
    for (const QString& ui_language : locale.uiLanguages()) {
        for (const QString& code : candidates(ui_language)) {
            if (embedded.contains(code)) {
                return code;
            }
        }
    }
    return english;
}

bool UiLanguage::install(const QString& code)
{
    if (!QCoreApplication::instance() || !embedded_languages().contains(code)) {
        return false;
    }
    remove_installed();
    // Qt's own first: the agent's translation is searched before it.
    const QString qt_file = QStringLiteral("qtbase_") + code;
    const bool has_qt =
        QFileInfo::exists(resource_folder + QLatin1Char('/') + qt_file + QStringLiteral(".qm"));
    if ((!has_qt || load_into_application(qt_file)) &&
        load_into_application(QStringLiteral("agent_") + code)) {
        installed_code() = code;
        return true;
    }
    remove_installed();
    if (code != english) {
        load_into_application(QStringLiteral("agent_") + english); // its plural forms
    }
    return false;
}

QString UiLanguage::installed()
{
    return installed_code();
}
