// SPDX-License-Identifier: GPL-3.0-or-later
#include "hammer_text.h"
#include "storage/data_file.h"
#include "tests/storage/whole_file.h"
#include "tests/support/scripted_host.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// What a save cut short can leave: its copy, whole or torn, under the
// program's staging name beside the file.
const QRegularExpression
    StagedName(QStringLiteral("^\\.(tally1|tally2|signers)\\.vote\\.txt\\.ballotine-saving$"));

// The user's own files beside the data files, one shaped like what QSaveFile
// leaves beside a file it saves: never to be touched.
const QStringList UserFiles = {QStringLiteral("tally1.vote.txt.backup"),
                               QStringLiteral("tally2.vote.txt.AbC123")};

// Hidden entries have to be listed because the staged copies begin with a dot. With no order asked
// for, QDir sorts by name, which the comparisons with fixed lists further down rely on.
QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
}

// A file that cannot be opened gives a marker text instead of an empty array, so it cannot pass
// for an empty file in a comparison.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// One test kills a separate saving process again and again and checks what is on disk after each
// kill; the other plants a leftover by hand and saves over or beside it. Both judge contents by
// regenerating the expected text with Hammer::text for a file index and a round number.
class CrashSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSavingLeavesOneCompleteEarlierContent();
    void leftoverTemporaryFileDisturbsNoLaterSave_data();
    void leftoverTemporaryFileDisturbsNoLaterSave();
};

void CrashSafetyTest::killedWhileSavingLeavesOneCompleteEarlierContent()
{
    const int kills = 250;
    // Logging the start value lets the same choices and delays be drawn again. The kill may still
    // land elsewhere in the hammer's work, since that depends on the machine's timing.
    const quint32 start = QRandomGenerator::global()->generate();
    QRandomGenerator random(start);
    qInfo("random start value %u (to replay a failure)", start);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 0 stands for a file not yet seen on disk. After each kill a file's round must lie from its
    // value here up to begun: with 40 seen and 57 begun, 39 and 58 both fail.
    QList<qint64> seen(Hammer::FileNames.size(), 0); // round each file held at the last check
    qint64 begun = 0;                                // highest round the hammer began
    int killedMidRound = 0;
    int leftovers = 0;
    int completeLeftovers = 0;
    for (const QString &name : UserFiles) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8() + "\r\n\"Orwin Baskel\" [5]");
    }
    // The directory is kept from one kill to the next, so each new hammer starts from whatever the
    // previous kill left, after the leftovers are cleared.
    for (int kill = 1; kill <= kills; ++kill) {
        QProcess hammer;
        hammer.start(QStringLiteral(SAVE_HAMMER), {dir.path()});
        QVERIFY2(hammer.waitForStarted(), qPrintable(hammer.errorString()));
        // Now and then while it still loads; mostly while it saves.
        if (random.bounded(8) != 0) {
            // A complete output line shows that the hammer has got as far as reporting. The draw
            // above skips this wait for one value in eight, so those kills can land earlier.
            while (!hammer.canReadLine())
                QVERIFY2(hammer.waitForReadyRead(10000), hammer.readAllStandardError().constData());
        }
        // The pause is between 0 and 24999 microseconds, which spreads the kills over different
        // points of a save.
        QThread::usleep(random.bounded(25000));
        hammer.kill();
        // The process must have ended before the directory is looked at, or it could still be
        // changing files during the checks.
        QVERIFY(hammer.waitForFinished(10000));
        const QString output = QString::fromUtf8(hammer.readAllStandardOutput());
        // A crash exit shows that the kill ended the hammer. Had it stopped by itself, its output
        // is shown as the reason for the failure.
        QVERIFY2(hammer.exitStatus() == QProcess::CrashExit, qPrintable(output));

        const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            // Only the two kinds of progress line are accepted. The prefix "begin " has six
            // characters, so mid(6) of "begin 12" gives the round 12.
            QVERIFY2(line.startsWith("begin ") || line.startsWith("end "), qPrintable(line));
            if (line.startsWith("begin "))
                begun = std::max(begun, line.mid(6).toLongLong());
        }
        // A last line that begins a round without an "end" after it means the kill came inside
        // that round.
        if (!lines.isEmpty() && lines.constLast().startsWith("begin "))
            ++killedMidRound;

        for (const QString &name : entries(dir.path())) {
            if (StagedName.match(name).hasMatch()) {
                ++leftovers;
                // Dropping the leading dot and the saving suffix turns
                // ".tally2.vote.txt.ballotine-saving" into "tally2.vote.txt", whose index selects
                // the text to compare with.
                const int file =
                    Hammer::FileNames.indexOf(name.mid(1).chopped(File::SavingSuffix.size()));
                ScriptedHost host(dir.path());
                const QString content = loadFile(dir.filePath(name), host);
                // The comparison adds 1 for a whole copy and 0 for a torn one. Torn copies are
                // allowed here; they are counted for the summary, not failed.
                completeLeftovers += content == Hammer::text(file, Hammer::round(content));
            } else {
                QVERIFY2(Hammer::FileNames.contains(name) || UserFiles.contains(name),
                         qPrintable("stray file " + name));
            }
        }
        // The next start: only the program's leftovers go.
        File::removeSaveLeftovers(dir.path());
        for (const QString &name : entries(dir.path()))
            QVERIFY2(Hammer::FileNames.contains(name) || UserFiles.contains(name),
                     qPrintable("left over after the next start: " + name));
        for (const QString &name : UserFiles)
            QCOMPARE(readBytes(dir.filePath(name)), name.toUtf8() + "\r\n\"Orwin Baskel\" [5]");
        for (int file = 0; file < Hammer::FileNames.size(); ++file) {
            const QString path = File::joinPath(dir.path(), Hammer::FileNames[file]);
            if (!QFile::exists(path)) {
                // A file may be missing only while no earlier check has found it. Once seen, it
                // has to exist after every later kill.
                QVERIFY2(seen[file] == 0, qPrintable(Hammer::FileNames[file] + " vanished"));
                continue;
            }
            ScriptedHost host(dir.path());
            const QString content = loadFile(path, host);
            QCOMPARE(host.texts(), QStringList());
            const qint64 round = Hammer::round(content);
            QVERIFY2(round >= 1, qPrintable(QStringLiteral("kill %1: %2 is empty or torn")
                                                .arg(kill)
                                                .arg(Hammer::FileNames[file])));
            // A believable round number is not enough, so the whole content is compared with the
            // text generated for that round and file.
            QCOMPARE(content, Hammer::text(file, round));
            QVERIFY2(round >= seen[file], "a file went back to an older round");
            QVERIFY2(round <= begun, "a file holds a round never begun");
            seen[file] = round;
        }
    }
    qInfo("%d kills, %d of them in the middle of a round; %lld rounds begun; "
          "%lld temporary files left behind, %d of them complete",
          kills, killedMidRound, begun, qint64(leftovers), completeLeftovers);
    // Without this, a hammer that never began a round would pass, as the checks on the data files
    // would have nothing to look at.
    QVERIFY(begun > 0);
}

void CrashSafetyTest::leftoverTemporaryFileDisturbsNoLaterSave_data()
{
    QTest::addColumn<QString>("name"); // of the leftover
    QTest::addColumn<QByteArray>("leftover");
    QTest::addColumn<bool>("kept"); // a user's file, or the program's to take over

    const QString data = Hammer::FileNames[0];
    const QString staged = "." + data + File::SavingSuffix;
    const QByteArray complete = Hammer::text(0, 9).toLatin1();
    // The text stops in the middle of a name, as a write cut short would leave it.
    const QByteArray torn("\"Round\" 7\r\n\"Jos");
    QTest::newRow("empty file beside") << data + ".AbC123" << QByteArray() << true;
    QTest::newRow("torn file beside") << data + ".AbC123" << torn << true;
    QTest::newRow("complete file beside") << data + ".AbC123" << complete << true;
    QTest::newRow("torn staged copy") << staged << torn << false;
    QTest::newRow("complete staged copy") << staged << complete << false;
}

void CrashSafetyTest::leftoverTemporaryFileDisturbsNoLaterSave()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, leftover);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = File::joinPath(dir.path(), Hammer::FileNames[0]);
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(leftover);
    // Closing flushes the leftover to disk before the first load and save run beside it.
    file.close();

    ScriptedHost host(dir.path());
    File::DataFile data(path);
    // No data file exists yet, so the load must give empty text: the leftover must not be read in
    // its place, not even a complete one.
    QCOMPARE(loadData(data, host), QString());
    // Both ways of saving take turns on the same path, each writing a text different from the one
    // before, so a save that changed nothing would show in the next load.
    for (qint64 round = 1; round <= 3; ++round) {
        QVERIFY(saveTextFile(Hammer::text(0, round), path, host));
        QCOMPARE(loadFile(path, host), Hammer::text(0, round));
        QVERIFY(saveData(data, Hammer::text(0, round + 1), host));
        QCOMPARE(loadFile(path, host), Hammer::text(0, round + 1));
    }
    QCOMPARE(host.texts(), QStringList());
    if (kept) {
        // The order is fixed by sorting: the data file's name is the beginning of the leftover's
        // name and so comes first.
        QCOMPARE(entries(dir.path()), QStringList({Hammer::FileNames[0], name}));
        QVERIFY(readBytes(dir.filePath(name)) == leftover);
    } else {
        // The staged copy must be gone after the saves, leaving the data file alone in the folder.
        QCOMPARE(entries(dir.path()), QStringList{Hammer::FileNames[0]});
    }
}

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "tst_crash_safety.moc"
