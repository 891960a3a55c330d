// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/language.h"

#include "translations/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <memory>

namespace CommandLine {

namespace {

// Qt's own texts on the buttons of the program's message and input boxes.
// Debian's Qt translations have them; the program's files carry them too, for
// a machine without those.
[[maybe_unused]] const char *const QtButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
};

// The two lines of --help that Debian's French and Spanish Qt translations
// lack.
[[maybe_unused]] const char *const QtHelpTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
};

// The desktop entry's and the software centre's texts
// (packaging/org.ballotine.Ballotine.*), which carry these translations.
[[maybe_unused]] const char *const DesktopTexts[] = {
    QT_TRANSLATE_NOOP("Desktop", "Mock Election"),
    QT_TRANSLATE_NOOP("Desktop", "election;vote;ballot;classroom;"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Mock election comparing a single-choice ballot with votes for or against"),
};

std::unique_ptr<QTranslator> programTranslator;
std::unique_ptr<QTranslator> qtTranslator;

void removeInstalled()
{
    for (std::unique_ptr<QTranslator> *translator : {&programTranslator, &qtTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
}

bool isEnglish(const QString &code)
{
    return QLocale(code).language() == QLocale::English;
}

// The language among the program's translations that a code such as "fr",
// "fr_CA" or "fr-CA" asks for; empty when there is none.
QString languageFor(const QString &code)
{
    const QString name = QString(code).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name.isEmpty())
        return QString();
    if (!Translations::fileFor(name).isEmpty())
        return name;
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    return Translations::fileFor(language).isEmpty() ? QString() : language;
}

// The first of the system's languages that Ballotine speaks, English
// included: a user who puts English before French gets English.
QString systemLanguage()
{
    for (const QString &language : QLocale::system().uiLanguages()) {
        if (isEnglish(language))
            return QString();
        if (const QString found = languageFor(language); !found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString installTranslations(const QString &code, QTextStream &errors)
{
    removeInstalled();
    QString language;
    if (code.isEmpty()) {
        language = systemLanguage();
    } else {
        language = languageFor(code);
        if (language.isEmpty() && !isEnglish(code)) {
            // Not translated: the note is in the language the program now speaks.
            errors << QStringLiteral("no translation for the language \"") << code
                   << QStringLiteral("\"; the program speaks English.") << '\n';
            errors.flush();
        }
    }
    if (language.isEmpty())
        return QString();

    programTranslator = std::make_unique<QTranslator>();
    if (!programTranslator->load(Translations::fileFor(language))) {
        programTranslator.reset();
        return QString();
    }
    QCoreApplication::installTranslator(programTranslator.get());
    // Installed last, so searched first: Debian's Qt translations where they
    // are present, the program's own file for Qt's buttons otherwise.
    qtTranslator = std::make_unique<QTranslator>();
    if (qtTranslator->load(QStringLiteral("qtbase_") + language,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator.get());
    else
        qtTranslator.reset();
    return language;
}

} // namespace CommandLine
