#include "hammer_text.h"
#include "storage/file.h"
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

// The name QSaveFile gives the finished file just before renaming it over
// the old one; a kill between those two steps leaves it behind.
const QRegularExpression
    TemporaryName(QStringLiteral("^(tally1|tally2|signers)\\.vote\\.txt\\.[A-Za-z0-9]{6}$"));

QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
}

} // namespace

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
    const quint32 start = QRandomGenerator::global()->generate();
    QRandomGenerator random(start);
    qInfo("random start value %u (to replay a failure)", start);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<qint64> seen(Hammer::FileNames.size(), 0); // round each file held at the last check
    qint64 begun = 0;                                // highest round the hammer began
    int killedMidRound = 0;
    QSet<QString> leftovers;
    int completeLeftovers = 0;

    for (int kill = 1; kill <= kills; ++kill) {
        QProcess hammer;
        hammer.start(QStringLiteral(SAVE_HAMMER), {dir.path()});
        QVERIFY2(hammer.waitForStarted(), qPrintable(hammer.errorString()));
        // Now and then while it still loads; mostly while it saves.
        if (random.bounded(8) != 0) {
            while (!hammer.canReadLine())
                QVERIFY2(hammer.waitForReadyRead(10000), hammer.readAllStandardError().constData());
        }
        QThread::usleep(random.bounded(25000));
        hammer.kill();
        QVERIFY(hammer.waitForFinished(10000));
        const QString output = QString::fromUtf8(hammer.readAllStandardOutput());
        QVERIFY2(hammer.exitStatus() == QProcess::CrashExit, qPrintable(output));

        const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            QVERIFY2(line.startsWith("begin ") || line.startsWith("end "), qPrintable(line));
            if (line.startsWith("begin "))
                begun = std::max(begun, line.mid(6).toLongLong());
        }
        if (!lines.isEmpty() && lines.constLast().startsWith("begin "))
            ++killedMidRound;

        for (const QString &name : entries(dir.path())) {
            if (TemporaryName.match(name).hasMatch()) {
                if (!leftovers.contains(name)) {
                    leftovers << name;
                    const int file = Hammer::FileNames.indexOf(name.chopped(7));
                    ScriptedHost host(dir.path());
                    const QString content = File::LoadFile(dir.filePath(name), host);
                    completeLeftovers += content == Hammer::text(file, Hammer::round(content));
                }
            } else
                QVERIFY2(Hammer::FileNames.contains(name), qPrintable("stray file " + name));
        }
        for (int file = 0; file < Hammer::FileNames.size(); ++file) {
            const QString path = File::JoinPath(dir.path(), Hammer::FileNames[file]);
            if (!QFile::exists(path)) {
                QVERIFY2(seen[file] == 0, qPrintable(Hammer::FileNames[file] + " vanished"));
                continue;
            }
            ScriptedHost host(dir.path());
            const QString content = File::LoadFile(path, host);
            QCOMPARE(host.texts(), QStringList());
            const qint64 round = Hammer::round(content);
            QVERIFY2(round >= 1, qPrintable(QStringLiteral("kill %1: %2 is empty or torn")
                                                .arg(kill)
                                                .arg(Hammer::FileNames[file])));
            QCOMPARE(content, Hammer::text(file, round));
            QVERIFY2(round >= seen[file], "a file went back to an older round");
            QVERIFY2(round <= begun, "a file holds a round never begun");
            seen[file] = round;
        }
    }
    qInfo("%d kills, %d of them in the middle of a round; %lld rounds begun; "
          "%lld temporary files left behind, %d of them complete",
          kills, killedMidRound, begun, qint64(leftovers.size()), completeLeftovers);
    QVERIFY(begun > 0);
}

void CrashSafetyTest::leftoverTemporaryFileDisturbsNoLaterSave_data()
{
    QTest::addColumn<QByteArray>("leftover");
    QTest::newRow("empty leftover") << QByteArray();
    QTest::newRow("torn leftover") << QByteArray("\"Round\" 7\r\n\"Jos");
    QTest::newRow("complete leftover") << Hammer::text(0, 9).toLatin1();
}

void CrashSafetyTest::leftoverTemporaryFileDisturbsNoLaterSave()
{
    QFETCH(QByteArray, leftover);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = File::JoinPath(dir.path(), Hammer::FileNames[0]);
    const QString leftoverPath = path + QStringLiteral(".AbC123");
    QFile file(leftoverPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(leftover);
    file.close();

    ScriptedHost host(dir.path());
    for (qint64 round = 1; round <= 3; ++round) {
        QVERIFY(File::SaveTextFile(Hammer::text(0, round), path, host));
        QCOMPARE(File::LoadFile(path, host), Hammer::text(0, round));
    }
    QCOMPARE(host.texts(), QStringList());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == leftover);
    QCOMPARE(entries(dir.path()),
             QStringList({Hammer::FileNames[0], Hammer::FileNames[0] + ".AbC123"}));
}

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "tst_crash_safety.moc"
