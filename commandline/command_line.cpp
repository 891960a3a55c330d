#include "commandline/command_line.h"

#include "commandline/commands.h"
#include "commandline/data_folder.h"
#include "commandline/language.h"
#include "election/election.h"
#include "platform/qt_host.h"
#include "windows/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace CommandLine {

namespace {

struct Options {
    QCommandLineOption dataDir{
        QStringLiteral("data-dir"),
        QCoreApplication::translate("CommandLine", "Use the data files in DIR instead."),
        QStringLiteral("DIR")};
    QCommandLineOption report{
        QStringLiteral("report"),
        QCoreApplication::translate("CommandLine",
                                    "Write a report of the election to FILE and exit; its "
                                    "extension names the format: .pdf, .svg, .png, .csv, .json "
                                    "or .txt."),
        QStringLiteral("FILE")};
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

void setUp(QCommandLineParser &parser, const Options &options)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Ballotine stages a mock election at one shared computer, to show how a "
                       "ballot that allows votes against candidates changes the result."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.dataDir);
    parser.addOption(options.report);
    parser.addOption(options.merge);
    parser.addOption(options.into);
    parser.addOption(options.lang);
    parser.addPositionalArgument(
        QStringLiteral("STATION_DIR"),
        QCoreApplication::translate("CommandLine", "With --merge: a station's data folder."),
        QStringLiteral("[STATION_DIR...]"));
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int runWindows(const QByteArray &dataFolder)
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ballotine.svg")));
    // The run ends when the election window (or the setup window before
    // Done) closes, not when the last visible window happens to go.
    QApplication::setQuitOnLastWindowClosed(false);

    Platform::QtHost host;
    Model::Election election(host, dataFolder);
    Windows::Program program(host, election);
    QObject::connect(&program, &Windows::Program::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!program.start())
        return 0;
    return QCoreApplication::exec();
}

} // namespace

int run(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Ballotine"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ballotine"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BALLOTINE_VERSION));

    // Read before any application exists: a command, help or a mistake on
    // the command line needs no window system.
    const Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    const bool parsed = parser.parse(argumentsOf(argc, argv));
    // A data folder that is not there is refused before any window opens.
    QString dataFolderError;
    QByteArray nativeDataDir;
    if (parsed && parser.isSet(options.dataDir)) {
        // As the system spells it: the name need not be valid text.
        nativeDataDir = nativeArgument(argc, argv, parser.value(options.dataDir));
        struct stat folder {};
        const bool found = ::stat(nativeDataDir.constData(), &folder) == 0;
        if (!found || !S_ISDIR(folder.st_mode)) {
            dataFolderError = found ? QCoreApplication::translate(
                                          "CommandLine", "The data folder %1 is not a folder.")
                                    : QCoreApplication::translate(
                                          "CommandLine", "The data folder %1 does not exist.");
        }
    }
    const bool windowless = !parsed || !dataFolderError.isEmpty() ||
                            parser.isSet(QStringLiteral("help")) ||
                            parser.isSet(QStringLiteral("version")) ||
                            parser.isSet(options.report) || parser.isSet(options.merge) ||
                            parser.isSet(options.into) || !parser.positionalArguments().isEmpty();
    if (windowless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QGuiApplication> app = windowless
                                                     ? std::make_unique<QGuiApplication>(argc, argv)
                                                     : std::make_unique<QApplication>(argc, argv);

    QTextStream out(stdout);
    QTextStream errors(stderr);
    installTranslations(parser.value(options.lang), errors);
    if (!parsed) {
        errors << QCoreApplication::applicationName() << ": " << parser.errorText() << '\n'
               << QCoreApplication::translate("CommandLine", "Try --help for the options.") << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The options were described before the translations were installed.
        const Options translated;
        QCommandLineParser help;
        setUp(help, translated);
        out << help.helpText() << '\n'
            << QCoreApplication::translate("CommandLine",
                                           "Without --data-dir the data files are in %1.")
                   .arg(dataFolderDescription())
            << '\n';
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << '\n';
        return 0;
    }

    if (parser.isSet(options.merge) || parser.isSet(options.into)) {
        if (!parser.isSet(options.merge) || !parser.isSet(options.into) ||
            parser.positionalArguments().isEmpty()) {
            errors << QCoreApplication::translate(
                          "CommandLine",
                          "--merge needs one or more station folders and --into NEW_DIR.")
                   << '\n';
            return 2;
        }
        return mergeStations(parser.positionalArguments(), parser.value(options.into), errors);
    }
    if (!parser.positionalArguments().isEmpty()) {
        errors << QCoreApplication::translate("CommandLine", "Unexpected argument: %1")
                      .arg(parser.positionalArguments().first())
               << '\n'
               << QCoreApplication::translate("CommandLine", "Try --help for the options.") << '\n';
        return 2;
    }

    // The default folder only when no other is given: an installed copy
    // makes it on first use.
    QByteArray dataFolder;
    if (parser.isSet(options.dataDir)) {
        if (!dataFolderError.isEmpty()) {
            errors << dataFolderError.arg(parser.value(options.dataDir)) << '\n';
            return 2;
        }
        dataFolder = absoluteNative(nativeDataDir);
        while (dataFolder.size() > 1 && dataFolder.endsWith('/'))
            dataFolder.chop(1);
    } else {
        QString error;
        dataFolder = defaultDataFolder(&error);
        if (dataFolder.isEmpty()) {
            errors << error << '\n';
            return 2;
        }
    }
    if (parser.isSet(options.report))
        return writeReport(dataFolder, parser.value(options.report), errors);
    return runWindows(dataFolder);
}

} // namespace CommandLine
