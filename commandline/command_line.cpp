// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/command_line.h"

#include "commandline/commands.h"
#include "commandline/data_folder.h"
#include "commandline/language.h"
#include "commandline/present_command.h"
#include "election/election.h"
#include "platform/qt_host.h"
#include "report/writers.h"
#include "storage/data_folder.h"
#include "windows/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>

namespace CommandLine {

namespace {

// The descriptions are translated when an Options is constructed, so an object built before the
// translations are installed keeps the untranslated text. That is why run() builds a second one
// for the help text. The option names are never translated, so both objects match the same
// arguments.
struct Options {
    QCommandLineOption dataDir{
        QStringLiteral("data-dir"),
        QCoreApplication::translate("CommandLine", "Use the data files in DIR instead."),
        QStringLiteral("DIR")};
    QCommandLineOption report{
        QStringLiteral("report"),
        QCoreApplication::translate("CommandLine",
                                    "Write a report of the election to FILE and exit; its "
                                    "extension names the format: %1.")
            .arg(Report::extensionList()),
        QStringLiteral("FILE")};
    QCommandLineOption present{
        QStringLiteral("present"),
        QCoreApplication::translate("CommandLine",
                                    "Show the results of the election full screen, as for a "
                                    "room, without setup; Esc ends. Reads the data files "
                                    "without changing them.")};
    QCommandLineOption merge{
        QStringLiteral("merge"),
        QCoreApplication::translate("CommandLine",
                                    "Combine the data folders of the polling stations given as "
                                    "arguments into the new folder named by --into, and exit.")};
    QCommandLineOption into{
        QStringLiteral("into"),
        QCoreApplication::translate("CommandLine", "The new folder for --merge; it must not exist "
                                                   "or must be empty."),
        QStringLiteral("NEW_DIR")};
    QCommandLineOption lang{
        QStringLiteral("lang"),
        QCoreApplication::translate("CommandLine",
                                    "Speak the language CODE (such as fr, de or es) instead of "
                                    "the system's."),
        QStringLiteral("CODE")};
};

// Shared by the parser that reads the arguments and the one that prints help, so the two accept
// and describe the same options. An option added to Options must be registered here too: parsing
// fails on an option the parser doesn't know. The order of the calls is the order in the help
// text.
void setUp(QCommandLineParser &parser, const Options &options)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Ballotine stages a mock election at one shared computer, to show how a "
                       "ballot that allows votes against candidates changes the result."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.dataDir);
    parser.addOption(options.report);
    parser.addOption(options.present);
    parser.addOption(options.merge);
    parser.addOption(options.into);
    parser.addOption(options.lang);
    parser.addPositionalArgument(
        QStringLiteral("STATION_DIR"),
        QCoreApplication::translate("CommandLine", "With --merge: a station's data folder."),
        QStringLiteral("[STATION_DIR...]"));
}

// Standard error with every line starting "ballotine: ", the way a
// command's messages are told apart from those of others in a script.
class ErrorLines : public QIODevice {
public:
    // Opened at construction, so that a text stream can write to it at once.
    ErrorLines() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Called with whatever piece of text the stream flushes, which may begin or end in the middle
    // of a line. The prefix is added when the first character of a line arrives, not after a
    // newline, so a message ending in a newline leaves no bare prefix behind. For example "a\nb"
    // comes out as "ballotine: a\nballotine: b", and a following "c\n" simply continues the second
    // line.
    qint64 writeData(const char *data, qint64 size) override
    {
        QByteArray lines;
        for (qint64 i = 0; i < size; ++i) {
            if (atLineStart)
                lines += "ballotine: ";
            lines += data[i];
            atLineStart = data[i] == '\n';
        }
        std::fwrite(lines.constData(), 1, size_t(lines.size()), stderr);
        std::fflush(stderr);
        return size;
    }

private:
    // Kept between writes, since a line can be spread over several of them. It starts true so that
    // the very first line gets its prefix.
    bool atLineStart = true;
};

// Qt looks for a Flatpak marker in the runtime folder while it starts, and
// warns when XDG_RUNTIME_DIR is unset (under su, from cron). A command
// without windows never uses that folder, so the warning is dropped there.
QtMessageHandler previousHandler = nullptr;

// Drops a message only if both its type and its opening words match. The test is on the start
// because Qt appends the folder it falls back to. Everything else goes on to the handler that was
// in place before.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context,
                                 const QString &message)
{
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Stands in for QCoreApplication::arguments(), which needs an application object. The program's
// name stays in front, as QCommandLineParser::parse() expects and skips it.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << argumentText(QByteArray(argv[i]));
    return arguments;
}

// Relies on the application name and version having been set, and on the translations being
// installed. It ends with its own newline, so the caller adds none.
QString versionText()
{
    return QCoreApplication::applicationName() + QLatin1Char(' ') +
           QCoreApplication::applicationVersion() + QLatin1Char('\n') +
           QCoreApplication::translate("CommandLine",
                                       "Copyright (C) 2024 the Ballotine developers.") +
           QLatin1Char('\n') +
           QCoreApplication::translate("CommandLine", "License GPLv3+: GNU GPL version 3 or later "
                                                      "<https://gnu.org/licenses/gpl.html>.") +
           QLatin1Char('\n') +
           QCoreApplication::translate(
               "CommandLine",
               "This is free software: you are free to change and redistribute it.") +
           QLatin1Char('\n') +
           QCoreApplication::translate("CommandLine",
                                       "There is NO WARRANTY, to the extent permitted by law.") +
           QLatin1Char('\n');
}

int runWindows(const QByteArray &dataFolder, const QString &language)
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ballotine.svg")));
    // The run ends when the election window (or the setup window before
    // Done) closes, not when the last visible window happens to go.
    QApplication::setQuitOnLastWindowClosed(false);

    Platform::QtHost host(guideFolder(), language);
    Model::Election election(dataFolder);
    Windows::Program program(host, election);
    QObject::connect(&program, &Windows::Program::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!program.start())
        return 0;
    return QCoreApplication::exec();
}

// The names the desktop and the settings know the program by.
void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ballotine"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ballotine"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BALLOTINE_VERSION));
    // The desktop entry's name, which the desktop matches windows with.
#ifdef BALLOTINE_INSTALLED
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ballotine.Ballotine"));
#else
    QGuiApplication::setDesktopFileName(QStringLiteral("ballotine"));
#endif
}

// The folder --data-dir names, looked at before any window opens; the
// message for one that is not there waits for the translations.
struct GivenFolder {
    enum class State { Usable, Missing, NotAFolder } state = State::Usable;
    QByteArray native; // as the system spells it: the name need not be valid text
};

GivenFolder givenDataFolder(const QCommandLineParser &parser, const Options &options)
{
    GivenFolder given;
    if (!parser.isSet(options.dataDir))
        return given;
    given.native = nativeArgument(parser.value(options.dataDir));
    const File::PathKind kind = File::kindOf(given.native);
    if (kind != File::PathKind::Folder)
        given.state = kind == File::PathKind::Other ? GivenFolder::State::NotAFolder
                                                    : GivenFolder::State::Missing;
    return given;
}

// Whether the run ends without a window: a command, help, or a mistake on
// the command line.
bool opensNoWindow(const QCommandLineParser &parser, const Options &options,
                   const GivenFolder &given, bool helpAll)
{
    return given.state != GivenFolder::State::Usable || helpAll ||
           parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")) ||
           parser.isSet(options.report) || parser.isSet(options.merge) ||
           parser.isSet(options.into) || !parser.positionalArguments().isEmpty();
}

// The application the run needs: one without widgets, nor a window system,
// when no window opens; --help-all lists the options of Qt Widgets too.
// `argc` is kept by the application for its whole life.
std::unique_ptr<QGuiApplication> startApplication(int &argc, char *argv[], bool windowless,
                                                  bool helpAll)
{
    if (windowless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (windowless)
        previousHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    std::unique_ptr<QGuiApplication> app = windowless && !helpAll
                                               ? std::make_unique<QGuiApplication>(argc, argv)
                                               : std::make_unique<QApplication>(argc, argv);
    if (windowless)
        qInstallMessageHandler(previousHandler);
    return app;
}

int showHelp(bool helpAll, const QString &language, QTextStream &out)
{
    // The options were described before the translations were installed.
    const Options translated;
    QCommandLineParser help;
    setUp(help, translated);
    if (helpAll) {
        // Only the parser knows Qt's own options; it prints them and exits.
        help.process(
            QStringList{QCoreApplication::arguments().value(0), QStringLiteral("--help-all")});
    }
    out << help.helpText() << '\n'
        << QCoreApplication::translate("CommandLine",
                                       "Without --data-dir the data files are in %1.")
               .arg(dataFolderDescription())
        << '\n';
    // The same page F1 opens in the windows.
    if (const QString guide = Platform::guideIn(guideFolder(), language); !guide.isEmpty())
        out << QCoreApplication::translate("CommandLine", "The guide for teachers: %1")
                   .arg(QDir::toNativeSeparators(guide))
            << '\n';
    return 0;
}

int runMerge(const QCommandLineParser &parser, const Options &options, QTextStream &errors,
             const QString &tryHelp)
{
    if (!parser.isSet(options.merge) || !parser.isSet(options.into) ||
        parser.positionalArguments().isEmpty()) {
        errors << QCoreApplication::translate(
                      "CommandLine",
                      "--merge needs one or more station folders and --into NEW_DIR.")
               << '\n'
               << tryHelp << '\n';
        return 2;
    }
    // A merge reads only the station folders it is given and writes only
    // the new one: another folder or a report asked for beside it would
    // silently be left out.
    for (const QCommandLineOption *other : {&options.dataDir, &options.report}) {
        if (parser.isSet(*other)) {
            errors << QCoreApplication::translate("CommandLine",
                                                  "--merge cannot be combined with --%1.")
                          .arg(other->names().constFirst())
                   << '\n'
                   << tryHelp << '\n';
            return 2;
        }
    }
    // As the system spells them, as --data-dir is.
    QList<QByteArray> stations;
    for (const QString &station : parser.positionalArguments())
        stations << nativeArgument(station);
    return mergeStations(stations, nativeArgument(parser.value(options.into)), errors);
}

// The data folder of the run: the one given, made absolute, or the default
// one only when none is given (an installed copy makes it on first use).
// Nothing once the reason is written.
std::optional<QByteArray> dataFolderOf(const QCommandLineParser &parser, const Options &options,
                                       const GivenFolder &given, QTextStream &errors)
{
    if (!parser.isSet(options.dataDir)) {
        const File::Result<QByteArray> folder = defaultDataFolder();
        if (folder.failed() || folder.value.isEmpty()) {
            errors << folder.failure.reason << '\n';
            return std::nullopt;
        }
        return folder.value;
    }
    const QString named = shownArgument(parser.value(options.dataDir));
    if (given.state == GivenFolder::State::NotAFolder) {
        errors << QCoreApplication::translate("CommandLine", "The data folder %1 is not a folder.")
                      .arg(named)
               << '\n';
        return std::nullopt;
    }
    if (given.state == GivenFolder::State::Missing) {
        errors << QCoreApplication::translate("CommandLine", "The data folder %1 does not exist.")
                      .arg(named)
               << '\n';
        return std::nullopt;
    }
    QByteArray dataFolder = File::absolutePath(given.native);
    while (dataFolder.size() > 1 && dataFolder.endsWith('/'))
        dataFolder.chop(1);
    return dataFolder;
}

} // namespace

int run(int argc, char *argv[])
{
    nameTheProgram();
    // Read before any application exists: a command, help or a mistake on
    // the command line needs no window system.
    const Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    const bool parsed = parser.parse(argumentsOf(argc, argv));
    const bool helpAll = parsed && parser.isSet(QStringLiteral("help-all"));
    const GivenFolder given = parsed ? givenDataFolder(parser, options) : GivenFolder{};
    const bool windowless = !parsed || opensNoWindow(parser, options, given, helpAll);
    const std::unique_ptr<QGuiApplication> app = startApplication(argc, argv, windowless, helpAll);

    QTextStream out(stdout);
    ErrorLines errorLines;
    QTextStream errors(&errorLines);
    const QString language = installTranslations(parser.value(options.lang), errors);
    const QString tryHelp =
        QCoreApplication::translate("CommandLine", "Try --help for the options.");
    if (!parsed) {
        errors << parser.errorText() << '\n' << tryHelp << '\n';
        return 2;
    }
    if (helpAll || parser.isSet(QStringLiteral("help")))
        return showHelp(helpAll, language, out);
    if (parser.isSet(QStringLiteral("version"))) {
        out << versionText();
        return 0;
    }
    if (parser.isSet(options.merge) || parser.isSet(options.into))
        return runMerge(parser, options, errors, tryHelp);
    if (!parser.positionalArguments().isEmpty()) {
        errors << QCoreApplication::translate("CommandLine", "Unexpected argument: %1")
                      .arg(shownArgument(parser.positionalArguments().first()))
               << '\n'
               << tryHelp << '\n';
        return 2;
    }
    const std::optional<QByteArray> dataFolder = dataFolderOf(parser, options, given, errors);
    if (!dataFolder)
        return 2;
    if (parser.isSet(options.report))
        return writeReport(*dataFolder, nativeArgument(parser.value(options.report)), errors);
    if (parser.isSet(options.present))
        return present(*dataFolder, errors);
    return runWindows(*dataFolder, language);
}

} // namespace CommandLine
