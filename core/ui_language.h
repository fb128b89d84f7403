#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The language the agent's texts are shown in. The translations are built into
// the executable: the agent's own and Qt's (standard buttons, the line edit's
// menu). English is the source language; its translation holds only the plural
// forms. AGENT_UI_LANGUAGE (a code of embedded_languages(), nothing else) takes
// the place of the system locale, for tests and pictures.
class UiLanguage final {
public:
    UiLanguage() = delete;

    // The codes of the languages the executable carries, English first.
    static QStringList embedded_languages();

    // The language for `locale`: the first of its user-interface languages
    // that is embedded, else "en". AGENT_UI_LANGUAGE, when it names an
    // embedded language, wins over the locale.
    static QString chosen(const QLocale& locale = QLocale::system());

    // Replaces the translators installed before with those of `code` (one of
    // embedded_languages()); the application object must exist. False, with
    // English left in place, for an unknown code or a translation that does
    // not load.
    static bool install(const QString& code);

    // The code installed last, "en" before any install.
    static QString installed();
};
