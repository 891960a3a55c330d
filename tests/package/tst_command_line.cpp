// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line as a script or a user at a terminal meets it:
// the built program is run and only its output and exit status are read.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The build passes the path in as a string literal, so the tests run the program just built and
// not one found through PATH.
const QString Program = QStringLiteral(BALLOTINE_EXECUTABLE);

// What one finished run left behind. A status of -1 stands for a crash as well as a timeout, so a
// comparison with 0, 1 or 2 fails for both.
struct Ran {
    int status = -1; // -1: it did not end by itself
    QString out;
    QString err;
};

// Runs the program without a display and without XDG_RUNTIME_DIR, as under
// su or from cron.
Ran ballotine(const QStringList &arguments, const QString &folder = QString())
{
    // The child starts from the caller's environment with the listed variables taken out. LC_ALL
    // and LC_MESSAGES outrank LANG, and LANGUAGE can pick a translation too, so they must go
    // before LANG can decide. The messages are then English unless --lang asks otherwise, whatever
    // the locale of the machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                             "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // The arguments go to the program as a list, with no shell between, so a path with spaces
    // stays one argument.
    process.start(Program, arguments);
    Ran ran;
    // The limit keeps a program that opened a window or waits for input from hanging the whole
    // test run.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // The killed process is waited for, so that it is gone before the QProcess is destroyed.
        // The status stays at its initial -1.
        process.waitForFinished(10000);
        ran.err = QStringLiteral("(still running after 60 s)");
        return ran;
    }
    // exitCode() means something only after a normal exit, so a run ended by a signal is given -1
    // instead.
    ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    ran.err = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

// Replaces what the file held; empty bytes leave a file of length zero. The file is closed when
// the function returns, so a program started afterwards reads it complete. A failed check marks
// the test as failed but returns only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A station's data folder with one vote in each process.
void makeStation(const QString &folder)
{
    // mkpath() also succeeds for a folder that is already there, so a QTemporaryDir's own path can
    // be passed.
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/tally1.vote.txt"), "\"Ann Lee\" [1]\r\n");
    writeFile(folder + QStringLiteral("/tally2.vote.txt"), "\"Ann Lee\" [1]\r\n");
    writeFile(folder + QStringLiteral("/signers.vote.txt"), "");
}

} // namespace

// Each slot runs the program through ballotine() and checks the Ran it gets back. A slot with a
// partner ending in _data runs once for each row of that table, and QFETCH reads the columns by
// name, so the names and types in both must agree. Slots share no state: each makes its own
// temporary folders.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void versionNamesTheLicence();
    void commandsWarnOfNoRuntimeFolder_data();
    void commandsWarnOfNoRuntimeFolder();
    void mistakesAndFailuresHaveTheirStatusAndPrefix_data();
    void mistakesAndFailuresHaveTheirStatusAndPrefix();
    void helpAllListsQtsOptionsAndEnds();
    void helpHasNoEnglishLine_data();
    void helpHasNoEnglishLine();
    void badDataDirIsToldInTheLanguageAsked();
    void mergeSummaryReadsRight_data();
    void mergeSummaryReadsRight();
    void helpNamesTheGuideF1Opens_data();
    void helpNamesTheGuideF1Opens();
};

void CommandLineTest::versionNamesTheLicence()
{
    const Ran ran = ballotine({QStringLiteral("--version")});
    QCOMPARE(ran.status, 0);
    const QStringList lines = ran.out.split(u'\n');
    // Checked first because the lines below index up to lines[2]. A final line break adds one
    // empty string to the list, which does no harm here.
    QVERIFY2(lines.size() >= 3, qPrintable(ran.out));
    // The name and its space take ten characters, indexes 0 to 9, so index 10 is where the version
    // number has to begin.
    QVERIFY2(lines[0].startsWith(QLatin1String("Ballotine ")) && lines[0].at(10).isDigit(),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QLatin1String("Copyright (C) ")), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QLatin1String("License GPLv3+: GNU GPL version 3 or later")),
             qPrintable(lines[2]));
    QVERIFY(ran.out.contains(QLatin1String("NO WARRANTY")));
    QCOMPARE(ran.err, QString());
}

void CommandLineTest::commandsWarnOfNoRuntimeFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    // The report's name is relative, so it lands in the working folder, which the test sets to the
    // temporary station.
    QTest::newRow("--report") << QStringList{QStringLiteral("--report"), QStringLiteral("r.txt")};
}

// Standard error must stay empty although ballotine() has removed XDG_RUNTIME_DIR, a lack that Qt
// by itself may warn about. Any such line would reach the user of a cron job as mail or noise.
void CommandLineTest::commandsWarnOfNoRuntimeFolder()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    makeStation(folder.path());
    const Ran ran = ballotine(QStringList{QStringLiteral("--data-dir"), folder.path()} + arguments,
                              folder.path());
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QString());
}

void CommandLineTest::mistakesAndFailuresHaveTheirStatusAndPrefix_data()
{
    // STATION: a station's folder, EMPTY: an empty folder, OUT: where the
    // output would go.
    QTest::addColumn<QStringList>("arguments");
    // Status 2 goes with a command line that is refused, 1 with a task that was understood but
    // failed, and 0 with a run that only warns.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");

    // Splits at each space, so no argument written here may contain one. The capital words become
    // real paths only after the split, so those paths may hold spaces.
    auto args = [](const char *line) { return QString::fromLatin1(line).split(u' '); };
    QTest::newRow("an unknown option") << args("--bogus") << 2 << "bogus";
    QTest::newRow("an option without its value") << args("--report") << 2 << "report";
    QTest::newRow("an argument without --merge") << args("STATION") << 2 << "Unexpected argument";
    QTest::newRow("--merge without --into") << args("--merge STATION") << 2 << "--into";
    QTest::newRow("--into without --merge") << args("--into OUT/new") << 2 << "--merge";
    QTest::newRow("--merge with --report")
        << args("--merge STATION --into OUT/new --report OUT/r.txt") << 2 << "--report";
    QTest::newRow("--merge with --data-dir")
        << args("--merge STATION --into OUT/new --data-dir STATION") << 2 << "--data-dir";
    QTest::newRow("a --data-dir that does not exist")
        << args("--data-dir OUT/none --report OUT/r.txt") << 2 << "does not exist";
    QTest::newRow("a report of an unknown format")
        << args("--data-dir STATION --report OUT/r.html") << 2 << "r.html";
    // The format is known, but the folder OUT/none does not exist, so this fails on writing, with
    // 1, where the unknown format above is refused with 2.
    QTest::newRow("a report that cannot be written")
        << args("--data-dir STATION --report OUT/none/r.txt") << 1 << "r.txt";
    QTest::newRow("a merge of a folder without data files")
        << args("--merge EMPTY --into OUT/new") << 1 << "Nothing was merged";
    // The unknown language is no error: the version is still printed and the warning goes to
    // standard error.
    QTest::newRow("a language without translation")
        << args("--lang xx --version") << 0 << "no translation";
}

void CommandLineTest::mistakesAndFailuresHaveTheirStatusAndPrefix()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    QTemporaryDir root;
    const QString station = root.filePath(QStringLiteral("station"));
    const QString empty = root.filePath(QStringLiteral("empty"));
    const QString out = root.filePath(QStringLiteral("out"));
    makeStation(station);
    QVERIFY(QDir().mkpath(empty));
    // This folder starts empty and must be empty at the end, so a row that names OUT also proves
    // that no report and no half-made merge folder stays behind.
    QVERIFY(QDir().mkpath(out));
    // Replaces inside the argument, so "OUT/none/r.txt" becomes the path of none/r.txt within the
    // temporary out folder.
    for (QString &argument : arguments) {
        argument.replace(QLatin1String("STATION"), station)
            .replace(QLatin1String("EMPTY"), empty)
            .replace(QLatin1String("OUT"), out);
    }

    const Ran ran = ballotine(arguments, root.path());
    QCOMPARE(ran.status, status);
    QVERIFY2(ran.err.contains(said), qPrintable(ran.err));
    // The last line must be complete. This also rules out empty output, for which the prefix check
    // below would have nothing to look at.
    QVERIFY(ran.err.endsWith(u'\n'));
    // The final line break is cut off before splitting, or the list would end in an empty string
    // without the prefix. "ballotine: a\nballotine: b\n" gives exactly two lines to check.
    const QStringList lines = ran.err.chopped(1).split(u'\n');
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QLatin1String("ballotine: ")), qPrintable(ran.err));
    // Nothing written on the way.
    QVERIFY(QDir(out).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void CommandLineTest::helpAllListsQtsOptionsAndEnds()
{
    // No display at all: a window would fail to open or never end.
    const Ran ran = ballotine({QStringLiteral("--help-all")});
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    // One option of the program and one of Qt's own: both sets have to be in the list.
    QVERIFY2(ran.out.contains(QLatin1String("--data-dir")), qPrintable(ran.out));
    QVERIFY2(ran.out.contains(QLatin1String("--platform")), qPrintable(ran.out));
    QCOMPARE(ran.err, QString());
}

void CommandLineTest::helpHasNoEnglishLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << "fr";
    QTest::newRow("German") << "de";
    QTest::newRow("Spanish") << "es";
}

void CommandLineTest::helpHasNoEnglishLine()
{
    QFETCH(QString, language);
    const Ran ran = ballotine({QStringLiteral("--lang"), language, QStringLiteral("--help")});
    QCOMPARE(ran.status, 0);
    // These texts come from QCommandLineParser itself, so translating only the program's own
    // strings is not enough to pass. One of them left in English fails the row.
    for (const char *english :
         {"Displays help on commandline options.", "Displays help including Qt specific options.",
          "Displays version information.", "Usage:", "Options:", "Arguments:"})
        QVERIFY2(!ran.out.contains(QLatin1String(english)), qPrintable(ran.out));
}

// The environment set by ballotine() speaks no French, so the French words can only come from
// --lang, which must therefore take effect before the folder is checked.
void CommandLineTest::badDataDirIsToldInTheLanguageAsked()
{
    QTemporaryDir root;
    const QString missing = root.filePath(QStringLiteral("none"));
    const Ran ran =
        ballotine({QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--data-dir"),
                   missing, QStringLiteral("--report"), root.filePath(QStringLiteral("r.txt"))});
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains(missing) && ran.err.contains(QLatin1String("n'existe pas")),
             qPrintable(ran.err));
}

void CommandLineTest::mergeSummaryReadsRight_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("stations");
    QTest::addColumn<QString>("summary"); // %1: the new folder

    // One and two stations are both tried because the sentence itself changes with the number, not
    // just the figure in it.
    QTest::newRow("English, one station") << "en" << 1 << "Merged one station folder into %1.";
    QTest::newRow("English, two") << "en" << 2 << "Merged 2 station folders into %1.";
    QTest::newRow("French, one") << "fr" << 1 << "Un dossier de bureau de vote réuni dans %1.";
    QTest::newRow("French, two") << "fr" << 2 << "2 dossiers de bureaux de vote réunis dans %1.";
    QTest::newRow("German, one") << "de" << 1
                                 << "Einen Ordner eines Wahllokals in %1 zusammengeführt.";
    QTest::newRow("German, two") << "de" << 2 << "2 Ordner von Wahllokalen in %1 zusammengeführt.";
    QTest::newRow("Spanish, one") << "es" << 1
                                  << "Se combinó una carpeta de colegio electoral en %1.";
    QTest::newRow("Spanish, two") << "es" << 2
                                  << "Se combinaron 2 carpetas de colegios electorales en %1.";
}

void CommandLineTest::mergeSummaryReadsRight()
{
    QFETCH(QString, language);
    QFETCH(int, stations);
    QFETCH(QString, summary);
    QTemporaryDir root;
    QStringList arguments{QStringLiteral("--lang"), language, QStringLiteral("--merge")};
    // Makes room1, room2 and so on. With two stations in English the arguments are --lang en
    // --merge room1 room2 --into all, with full paths.
    for (int k = 0; k < stations; ++k) {
        const QString station = root.filePath(QStringLiteral("room%1").arg(k + 1));
        makeStation(station);
        arguments << station;
    }
    // Only the path is chosen here; the program has to make the folder.
    const QString into = root.filePath(QStringLiteral("all"));
    arguments << QStringLiteral("--into") << into;
    const Ran ran = ballotine(arguments);
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    // The added space means that more text must follow on the same line, so the summary is
    // compared up to and including its full stop.
    QVERIFY2(ran.out.startsWith(summary.arg(into) + u' '), qPrintable(ran.out));
}

// A build tree keeps the guides' web pages in docs/ beside the program, as
// the portable folder does: the language's guide where there is one.
void CommandLineTest::helpNamesTheGuideF1Opens_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("line");
    QTest::newRow("English") << "en"
                             << "guide.html"
                             << "The guide for teachers: %1";
    // French sets a no-break space before the colon. It is written as an escape because it looks
    // like a plain space in an editor.
    QTest::newRow("French") << "fr"
                            << "guide.fr.html"
                            << QStringLiteral("Le guide pour les enseignants\u00a0: %1");
    // The sentence is German but the page is the English one: the language of the text and the
    // choice of the guide are separate.
    QTest::newRow("German, in English") << "de"
                                        << "guide.html"
                                        << "Die Anleitung für Lehrkräfte: %1";
}

void CommandLineTest::helpNamesTheGuideF1Opens()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, line);
    const QString guide = QStringLiteral(BALLOTINE_GUIDE_DIR "/") + page;
    // Tells a page that was never built apart from a help text that names the wrong one.
    QVERIFY2(QFile::exists(guide), qPrintable(guide));
    const Ran ran = ballotine({QStringLiteral("--lang"), language, QStringLiteral("--help")});
    QCOMPARE(ran.status, 0);
    // The line breaks on both sides make this match a whole line, so neither a longer path nor
    // words after it would pass.
    QVERIFY2(ran.out.contains(u'\n' + line.arg(guide) + u'\n'), qPrintable(ran.out));
}

// Needs no display for the test itself, as it only starts other processes.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
