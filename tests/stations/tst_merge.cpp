// SPDX-License-Identifier: GPL-3.0-or-later
#include "election/election.h"
#include "stations/stations.h"
#include "storage/data_folder.h"
#include "tests/support/fat_image.h"
#include "tests/support/native_arguments.h"
#include "tests/support/other_user.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <sys/mount.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A merge as these tests read it: whether it merged, its refusals one a
// line, and what it wrote.
bool merge(const QStringList &folders, const QString &into, QStringList *problems,
           Stations::Summary *summary = nullptr)
{
    const File::Result<Stations::Summary> merged = Stations::mergeFolders(folders, into);
    if (problems && merged.failed())
        *problems = merged.failure.reason.split(u'\n');
    if (summary)
        *summary = merged.value;
    return !merged.failed();
}

// In name order the signers come first, then tally1 and tally2; expected listings in the tests
// rely on that order.
const QString Tally1 = QStringLiteral("tally1.vote.txt");
const QString Tally2 = QStringLiteral("tally2.vote.txt");
const QString Signers = QStringLiteral("signers.vote.txt");

// One station's folder as a test lays it out.
struct StationSetup {
    QString name;
    QList<std::pair<QString, QByteArray>> files;
    bool locked = false;     // a running copy holds it
    QStringList folderNamed; // data file names taken by a folder: unreadable for anyone
};
using StationList = QList<StationSetup>;

StationSetup station(const QString &name, const QByteArray &tally1, const QByteArray &tally2 = {},
                     const QByteArray &signers = {})
{
    // A null array means no file and an empty one an empty file: station("b", "", "", "") gets
    // three files of no bytes, while a {} argument leaves its file out.
    StationSetup setup{name, {}, false, {}};
    if (!tally1.isNull())
        setup.files << std::pair{Tally1, tally1};
    if (!tally2.isNull())
        setup.files << std::pair{Tally2, tally2};
    if (!signers.isNull())
        setup.files << std::pair{Signers, signers};
    return setup;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker text, so a missing file does not compare equal
    // to an expected empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList entries(const QString &directory)
{
    // Hidden entries are asked for because a staging folder left behind is hidden. The list comes
    // back in name order.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
}

// Everything under a folder, names and bytes, to show a merge left it alone.
QStringList snapshot(const QString &directory)
{
    QStringList seen;
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // One line per entry: relative path, time of last change and, for a file, its bytes in
        // hex. With the time included, rewriting a file with the same bytes shows up as well.
        seen << QDir(directory).relativeFilePath(path) + QLatin1Char(' ') +
                    QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(' ') +
                    (info.isFile() ? QString::fromLatin1(readBytes(path).toHex()) : QString());
    }
    // The iterator promises no order, so the lines are sorted to make two snapshots comparable.
    seen.sort();
    return seen;
}

// Station folders under one temporary folder, the new folder beside them.
struct Layout {
    QTemporaryDir root;
    QStringList folders;
    std::list<File::DataFolder> locks;

    QString path(const QString &name) const { return root.filePath(name); }
    // Two levels down, so that out holds nothing but what a merge puts there.
    QString into() const { return root.filePath(QStringLiteral("out/merged")); }

    void make(const StationList &stations)
    {
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("out")));
        for (const StationSetup &setup : stations) {
            const QString folder = path(setup.name);
            QDir().mkpath(folder);
            for (const auto &[name, bytes] : setup.files)
                writeBytes(folder + QLatin1Char('/') + name, bytes);
            for (const QString &name : setup.folderNamed)
                QVERIFY(QDir(folder).mkdir(name));
            if (setup.locked) {
                locks.emplace_back();
                QCOMPARE(locks.back().open(folder).value, File::DataFolder::Outcome::Opened);
            }
            folders << folder;
        }
    }
};

// A tally of `names` names, one line each, counts that change with the station.
QByteArray bigTally(int station, int names)
{
    // For station 1 and i = 8 the counts are 1 + 8 % 7 = 2 for and 1 + 8 % 3 = 3 against, giving
    // "Candidate number 8" [2-3].
    QByteArray text;
    for (int i = 0; i < names; ++i) {
        // CR LF goes between lines and not after the last, which is also how the merged files end.
        if (i)
            text += "\r\n";
        text += "\"Candidate number " + QByteArray::number(i) + "\" [" +
                QByteArray::number(station + i % 7) + "-" + QByteArray::number(1 + i % 3) + "]";
    }
    return text;
}

} // namespace

Q_DECLARE_METATYPE(StationList)

class MergeTest : public QObject {
    Q_OBJECT

private slots:
    void mergesStationsNameByName_data();
    void mergesStationsNameByName();
    void stationGivenTwiceUnderAnySpellingIsRefused_data();
    void stationGivenTwiceUnderAnySpellingIsRefused();
    void targetIsTakenAsItIs_data();
    void targetIsTakenAsItIs();
    void targetNamedInOtherBytes_data();
    void targetNamedInOtherBytes();
    void refusesAndWritesNothing_data();
    void refusesAndWritesNothing();
    void newFolderMustBeMissingOrEmpty_data();
    void newFolderMustBeMissingOrEmpty();
    void mergingTwiceCountsNoVoteTwice();
    void mergedFolderIsAnOrdinaryDataFolder();
    void fileTheUserCannotReadIsRefused();
    void racingMergesLeaveOneWholeResult_data();
    void racingMergesLeaveOneWholeResult();
    void killedMergeNeverLeavesPartialFolder();
    void mergeCutShortLeavesTheEmptyFolderEmpty_data();
    void mergeCutShortLeavesTheEmptyFolderEmpty();
};

void MergeTest::mergesStationsNameByName_data()
{
    QTest::addColumn<StationList>("stations");
    QTest::addColumn<QByteArray>("tally1");
    QTest::addColumn<QByteArray>("tally2");
    QTest::addColumn<QByteArray>("signers");

    // Tamsin Quell gets 2 + 3 = 5 and Orwin Baskel 1 + 4 = 5, both in the spelling of station a.
    // "Quell" is part of a longer name but still a name of its own, so it is added after them.
    QTest::newRow("names matched whole and in any letter case, in order of first appearance")
        << StationList{station("a", "\"Tamsin Quell\" [2]\r\n\"Orwin Baskel\" [1]"),
                       station("b",
                               "\"TAMSIN QUELL\" [3]\r\n\"Quell\" [1]\r\n\"orwin baskel\" [4]")}
        << QByteArray("\"Tamsin Quell\" [5]\r\n\"Orwin Baskel\" [5]\r\n\"Quell\" [1]")
        << QByteArray() << QByteArray();
    // Byte c9 is a capital E acute in Windows-1252 and e9 the small one, so the two spellings fold
    // to one name with 1 + 2 = 3.
    QTest::newRow("letter case beyond ASCII")
        << StationList{station("a", "\"\xc9lise Varn\" [1]"), station("b", "\"\xe9LISE VARN\" [2]")}
        << QByteArray("\"\xc9lise Varn\" [3]") << QByteArray() << QByteArray();
    // Station a has the single character in UTF-8, station b a plain E followed by a combining
    // diaeresis. The first spelling is kept, and since it fits Windows-1252 the file has the one
    // byte eb.
    QTest::newRow("composed and decomposed accents are one name, spelt as first seen")
        << StationList{station("a", "\"Zo\xc3\xab\" [2]"), station("b", "\"ZOE\xcc\x88\" [3]")}
        << QByteArray("\"Zo\xeb\" [5]") << QByteArray() << QByteArray();
    // The combining mark has no place in Windows-1252, so keeping this spelling makes the file
    // UTF-8.
    QTest::newRow("decomposed first, kept decomposed")
        << StationList{station("a", "\"Zoe\xcc\x88\" [2]"), station("b", "\"Zo\xc3\xab\" [3]")}
        << QByteArray("\"Zoe\xcc\x88\" [5]") << QByteArray() << QByteArray();
    // The order of the names changes between stations, so each must be found by name: 1 + 2 + 4 =
    // 7 and 1 + 1 + 1 = 3.
    QTest::newRow("a spelling beyond ASCII met again goes where it went before")
        << StationList{station("a", "\"\xc9lise\" [1]\r\n\"Zo\xeb\" [1]"),
                       station("b", "\"\xe9LISE\" [2]\r\n\"zo\xeb\" [1]"),
                       station("c", "\"zo\xeb\" [1]\r\n\"\xe9LISE\" [4]")}
        << QByteArray("\"\xc9lise\" [7]\r\n\"Zo\xeb\" [3]") << QByteArray() << QByteArray();
    // A lone CR does not end a line. The text before the last count, the CR and the first count
    // included, is taken as one name, so its votes are 2 + 1 = 3.
    QTest::newRow("a CR alone is part of its line")
        << StationList{station("a", "\"X\" [1]\r\"Y\" [2]\r\n\"Z\" [1]"),
                       station("b", "\"x\" [1]\r\"y\" [1]")}
        << QByteArray("\"X\" [1]\r\"Y\" [3]\r\n\"Z\" [1]") << QByteArray() << QByteArray();
    // Runs of spaces shrink to one and the extra quotes fall away, so all three are Ann Lee: 1 + 2
    // + 1 = 4.
    QTest::newRow("runs of spaces and doubled quotes as the ledger treats them")
        << StationList{station("a", "\"Ann  Lee\" [1]"), station("b", "\"ann lee\" [2]"),
                       station("c", "\"\"Ann     Lee\"\" [1]")}
        << QByteArray("\"Ann Lee\" [4]") << QByteArray() << QByteArray();
    // The empty name is the abstention, and one written with two further quotes counts as the
    // same: 2 + 1 + 1 = 4. It moves to the end though station a has it first.
    QTest::newRow("abstentions add only to the abstention line, which comes last")
        << StationList{station("a", "\"\" [2]\r\n\"X\" [1]"), station("b", "\"Y\" [1]\r\n\"\" [1]"),
                       station("c", "\"\"\"\" [1]")}
        << QByteArray("\"X\" [1]\r\n\"Y\" [1]\r\n\"\" [4]") << QByteArray() << QByteArray();
    // A count reads for-against, and a missing side is zero. X has 3 + 1 for and 2 + 4 against,
    // giving [4-6]; for Y, [-1] and [2] give [2-1]. Neither side is subtracted from the other.
    QTest::newRow("against votes add up apart from for votes")
        << StationList{station("a", {}, "\"X\" [3-2]\r\n\"Y\" [-1]\r\n\"W\" [1-1]"),
                       station("b", {}, "\"x\" [1-4]\r\n\"Y\" [2]\r\n\"w\" [-1]")}
        << QByteArray() << QByteArray("\"X\" [4-6]\r\n\"Y\" [2-1]\r\n\"W\" [1-2]") << QByteArray();
    QTest::newRow("a name only one station has keeps its counts")
        << StationList{station("a", "\"X\" [1]", "\"X\" [1]"),
                       station("b", "\"Z\" [2]", "\"Z\" [-3]")}
        << QByteArray("\"X\" [1]\r\n\"Z\" [2]") << QByteArray("\"X\" [1]\r\n\"Z\" [-3]")
        << QByteArray();
    // Both Ann Lee lines are kept, since signers are joined and not matched by name.
    QTest::newRow("signers appended station by station, repeats kept, empty lines dropped")
        << StationList{station("a", {}, {}, "Ann Lee [12345]\r\n\r\nBob Ray []\r\n"),
                       station("b", {}, {}, "Ann Lee [12345]")}
        << QByteArray() << QByteArray()
        << QByteArray("Ann Lee [12345]\r\nBob Ray []\r\nAnn Lee [12345]");
    // Station b has three empty files and c lacks two of them; both are accepted and add nothing
    // to those texts.
    QTest::newRow("an empty station adds nothing")
        << StationList{station("a", "\"X\" [1]", "\"X\" [-1]", "Ann []"), station("b", "", "", ""),
                       station("c", "\"X\" [1]")}
        << QByteArray("\"X\" [2]") << QByteArray("\"X\" [-1]") << QByteArray("Ann []");
    QTest::newRow("empty lines and trailing line breaks of the files mean nothing")
        << StationList{station("a", "\r\n\"X\" [1]\r\n\r\n"), station("b", "\"Y\" [1]\r\n")}
        << QByteArray("\"X\" [1]\r\n\"Y\" [1]") << QByteArray() << QByteArray();
    // A line without a number counts as zero, so Ann gets 0 + 2 = 2, while Bob, met once, keeps
    // the empty brackets.
    QTest::newRow("hand-edited lines without counts")
        << StationList{station("a", "\"Ann\"\r\n\"Bob\" []"), station("b", "\"ann\" [2]")}
        << QByteArray("\"Ann\" [2]\r\n\"Bob\" []") << QByteArray() << QByteArray();
    // The limits differ by one: 2147483647 for but 2147483648 against, as the against count takes
    // the negative side of a 32-bit integer.
    QTest::newRow("a count at the 32-bit limit merges when nothing is added to it")
        << StationList{station("a", "\"X\" [2147483647]", "\"X\" [-2147483648]"),
                       station("b", "\"Y\" [1]", "\"Y\" [-1]")}
        << QByteArray("\"X\" [2147483647]\r\n\"Y\" [1]")
        << QByteArray("\"X\" [-2147483648]\r\n\"Y\" [-1]") << QByteArray();
    // 2147483000 + 647 = 2147483647, the largest for count accepted.
    QTest::newRow("sums that reach the 32-bit limit exactly")
        << StationList{station("a", "\"X\" [2147483000]"), station("b", "\"x\" [647]")}
        << QByteArray("\"X\" [2147483647]") << QByteArray() << QByteArray();
    // The same name comes as Windows-1252, as UTF-8 and as UTF-16 with a byte order mark. The
    // third holds zero bytes, so its length of 20 is given: 2 for the mark and 9 characters of 2
    // bytes.
    QTest::newRow("Windows-1252 texts stay Windows-1252, whatever the stations' files were")
        << StationList{station("a", "\"Zo\xeb\" [1]"), station("b", "\"ZO\xc3\x8b\" [2]"),
                       station("c", QByteArray("\xff\xfe\"\0Z\0o\0\xeb\0\"\0 \0[\0\x31\0]\0", 20))}
        << QByteArray("\"Zo\xeb\" [4]") << QByteArray() << QByteArray();
    // One letter outside Windows-1252 turns the whole file to UTF-8, so the e with diaeresis from
    // station a is now written as c3 ab.
    QTest::newRow("a text Windows-1252 cannot hold is written in UTF-8")
        << StationList{station("a", "\"Zo\xeb\" [1]"), station("b", "\"\xc5\x81ukasz\" [1]")}
        << QByteArray("\"Zo\xc3\xab\" [1]\r\n\"\xc5\x81ukasz\" [1]") << QByteArray()
        << QByteArray();
    QTest::newRow("one station alone is copied as the program would write it")
        << StationList{station("a", "\"X\" [1]\r\n\r\n\"Y\" [2]\r\n", "\"X\" [1-1]", "Ann [1]")}
        << QByteArray("\"X\" [1]\r\n\"Y\" [2]") << QByteArray("\"X\" [1-1]")
        << QByteArray("Ann [1]");
}

void MergeTest::mergesStationsNameByName()
{
    QFETCH(StationList, stations);
    QFETCH(QByteArray, tally1);
    QFETCH(QByteArray, tally2);
    QFETCH(QByteArray, signers);

    Layout layout;
    layout.make(stations);
    QStringList before;
    for (const QString &folder : std::as_const(layout.folders))
        before << snapshot(folder);

    QStringList problems;
    Stations::Summary summary;
    QVERIFY2(merge(layout.folders, layout.into(), &problems, &summary),
             qPrintable(problems.join(u'\n')));
    QVERIFY(problems.isEmpty());
    QCOMPARE(entries(layout.into()), (QStringList{Signers, Tally1, Tally2}));
    QCOMPARE(readBytes(layout.into() + u'/' + Tally1), tally1);
    QCOMPARE(readBytes(layout.into() + u'/' + Tally2), tally2);
    QCOMPARE(readBytes(layout.into() + u'/' + Signers), signers);
    // Nothing left beside it, the stations untouched.
    QCOMPARE(entries(layout.path(QStringLiteral("out"))), QStringList{QStringLiteral("merged")});
    QStringList after;
    for (const QString &folder : std::as_const(layout.folders))
        after << snapshot(folder);
    QCOMPARE(after, before);
    QCOMPARE(summary.stations, layout.folders.size());
}

void MergeTest::refusesAndWritesNothing_data()
{
    QTest::addColumn<StationList>("stations");
    QTest::addColumn<QStringList>("message"); // what the refusal must name

    StationSetup locked = station("b", "\"X\" [1]");
    locked.locked = true;
    StationSetup folderForFile = station("b", "\"X\" [1]");
    folderForFile.folderNamed << Tally2;
    StationSetup noFiles{QStringLiteral("b"), {}, false, {}};
    StationSetup otherFiles{QStringLiteral("b"), {{QStringLiteral("notes.txt"), "x"}}, false, {}};

    // X stands at the limit in station a and c adds 1. The message has to name a and c, the
    // stations that make up the sum.
    QTest::newRow("a for count passing the 32-bit limit, with the name and the stations")
        << StationList{station("a", "\"X\" [2147483647]"), station("b", "\"Y\" [1]"),
                       station("c", "\"x\" [1]")}
        << QStringList{"\"X\"", "process 1", "a, ", "c", "32-bit"};
    // 2147483000 + 649 = 2147483649 against, one past the 2147483648 that still fits.
    QTest::newRow("an against count passing the 32-bit limit")
        << StationList{station("a", {}, "\"X\" [-2147483000]"), station("b", {}, "\"X\" [1-649]")}
        << QStringList{"\"X\"", "process 2", "a, ", "b", "32-bit"};
    // The count is too large as it stands, so it is refused though no other station has a Y.
    QTest::newRow("a count in a file already beyond 32 bits")
        << StationList{station("a", "\"X\" [1]"), station("b", "\"Y\" [99999999999]")}
        << QStringList{"\"Y\"", "process 1", "b", "32-bit"};
    QTest::newRow("a station a running copy holds")
        << StationList{station("a", "\"X\" [1]"), locked} << QStringList{"/b", "running copy"};
    QTest::newRow("a station folder without data files")
        << StationList{station("a", "\"X\" [1]"), noFiles} << QStringList{"/b", "no data files"};
    QTest::newRow("a station folder with other files only")
        << StationList{station("a", "\"X\" [1]"), otherFiles} << QStringList{"/b", "no data files"};
    QTest::newRow("a data file that cannot be read")
        << StationList{station("a", "\"X\" [1]"), folderForFile}
        << QStringList{"/b", Tally2, "cannot be read"};
    // Both entries lead to the one folder, whose path then appears twice in the list.
    QTest::newRow("a station given twice")
        << StationList{station("a", "\"X\" [1]"), station("a", "\"X\" [1]")}
        << QStringList{"/a", "twice"};
}

void MergeTest::refusesAndWritesNothing()
{
    QFETCH(StationList, stations);
    QFETCH(QStringList, message);

    Layout layout;
    layout.make(stations);
    QStringList before;
    for (const QString &folder : std::as_const(layout.folders))
        before << snapshot(folder);

    QStringList problems;
    QVERIFY(!merge(layout.folders, layout.into(), &problems));
    QVERIFY(!problems.isEmpty());
    const QString said = problems.join(u'\n');
    for (const QString &part : std::as_const(message))
        QVERIFY2(said.contains(part),
                 qPrintable(QStringLiteral("'%1' not in: %2").arg(part, said)));
    QVERIFY(entries(layout.path(QStringLiteral("out"))).isEmpty());
    QStringList after;
    for (const QString &folder : std::as_const(layout.folders))
        after << snapshot(folder);
    QCOMPARE(after, before);
}

void MergeTest::newFolderMustBeMissingOrEmpty_data()
{
    QTest::addColumn<QString>("into"); // under the temporary root
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<bool>("merged");

    QTest::newRow("a missing folder is made") << "out/merged"
                                              << "" << true;
    QTest::newRow("an empty folder is taken") << "out/merged"
                                              << "empty folder" << true;
    QTest::newRow("a folder holding a file is refused") << "out/merged"
                                                        << "file inside" << false;
    QTest::newRow("a folder holding a hidden file is refused") << "out/merged"
                                                               << "hidden file inside" << false;
    QTest::newRow("a file of that name is refused") << "out/merged"
                                                    << "file" << false;
    // Only the last folder of the path may be made: the missing "nowhere" is not created along the
    // way.
    QTest::newRow("a folder whose parent is missing is refused") << "nowhere/merged"
                                                                 << "" << false;
    // Merging there would change the station's own folder, which the merge has to leave as it is.
    QTest::newRow("a folder inside a station's folder is refused") << "a/merged"
                                                                   << "" << false;
    QTest::newRow("a station's own folder is refused") << "a"
                                                       << "" << false;
}

void MergeTest::newFolderMustBeMissingOrEmpty()
{
    QFETCH(QString, into);
    QFETCH(QString, prepare);
    QFETCH(bool, merged);

    Layout layout;
    layout.make({station("a", "\"X\" [1]"), station("b", "\"X\" [2]")});
    const QString target = layout.path(into);
    if (prepare == QLatin1String("empty folder") || prepare.endsWith(QLatin1String("inside")))
        QVERIFY(QDir().mkdir(target));
    if (prepare == QLatin1String("file inside"))
        writeBytes(target + QStringLiteral("/notes.txt"), "mine");
    if (prepare == QLatin1String("hidden file inside"))
        writeBytes(target + QStringLiteral("/.hidden"), "mine");
    if (prepare == QLatin1String("file"))
        writeBytes(target, "mine");
    const QStringList stationA = snapshot(layout.path(QStringLiteral("a")));
    const QStringList parentBefore = entries(QFileInfo(target).absolutePath());

    QStringList problems;
    QCOMPARE(merge(layout.folders, target, &problems), merged);
    if (merged) {
        QCOMPARE(readBytes(target + u'/' + Tally1), QByteArray("\"X\" [3]"));
        QCOMPARE(entries(QFileInfo(target).absolutePath()), QStringList{QStringLiteral("merged")});
    } else {
        QVERIFY(!problems.isEmpty());
        QVERIFY2(problems.join(u'\n').contains(into.section(u'/', -1)), qPrintable(problems[0]));
        QCOMPARE(entries(QFileInfo(target).absolutePath()), parentBefore);
        QCOMPARE(snapshot(layout.path(QStringLiteral("a"))), stationA);
        if (prepare.endsWith(QLatin1String("inside")))
            QCOMPARE(entries(target).size(), 1);
    }
}

void MergeTest::mergingTwiceCountsNoVoteTwice()
{
    Layout layout;
    layout.make({station("a", "\"X\" [1]"), station("b", "\"X\" [2]")});
    QVERIFY(merge(layout.folders, layout.into(), nullptr));
    const QStringList first = snapshot(layout.into());
    QStringList problems;
    QVERIFY(!merge(layout.folders, layout.into(), &problems));
    QVERIFY(problems.join(u'\n').contains(QLatin1String("not empty")));
    QCOMPARE(snapshot(layout.into()), first);
    QCOMPARE(readBytes(layout.into() + u'/' + Tally1), QByteArray("\"X\" [3]"));
}

void MergeTest::mergedFolderIsAnOrdinaryDataFolder()
{
    Layout layout;
    layout.make({station("a", "\"Ann\" [1]\r\n\"\" [1]", "\"Ann\" [-1]", "Ann [1]"),
                 station("b", "\"Bob\" [2]\r\n\"ann\" [1]", "\"Bob\" [2]", "Bob [2]")});
    QVERIFY(merge(layout.folders, layout.into(), nullptr));

    // The program reads it like any other data folder, ranks it and votes on.
    Model::Election election(layout.into());
    election.load(true);
    QCOMPARE(election.tally(Model::Process::First),
             QStringLiteral("\"Ann\" [2]\r\n\"Bob\" [2]\r\n\"\" [1]"));
    QCOMPARE(election.signatureCount(), 2);
    election.rankTallies();
    QCOMPARE(election.tally(Model::Process::Second), QStringLiteral("\"Bob\" [2]\r\n\"Ann\" [-1]"));
    QVERIFY(election.castVote(Model::Process::First,
                              election.choice(Model::Process::First, QStringLiteral("bob")),
                              Model::Direction::For));
    QVERIFY(readBytes(layout.into() + u'/' + Tally1).contains("\"bob\" [3]"));

    // And a merged folder is a station of a further merge.
    const QString again = layout.path(QStringLiteral("out/again"));
    QVERIFY(merge({layout.into(), layout.path(QStringLiteral("a"))}, again, nullptr));
    QCOMPARE(readBytes(again + u'/' + Tally1),
             QByteArray("\"Ann\" [3]\r\n\"bob\" [3]\r\n\"\" [2]"));
}

void MergeTest::fileTheUserCannotReadIsRefused()
{
    // Root reads any file, so the merge runs as nobody when the test is root.
    Layout layout;
    layout.make({station("a", "\"X\" [1]"), station("b", "\"X\" [2]", "\"X\" [1]")});
    for (const QString &folder :
         {layout.root.path(), layout.path("a"), layout.path("b"), layout.path("out")})
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(layout.path("b/" + Tally2)).constData(), 0) == 0);

    QProcess merge;
    merge.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    const QStringList arguments{QStringLiteral("--merge"), layout.path("a"), layout.path("b"),
                                QStringLiteral("--into"), layout.into()};
    if (::geteuid() == 0) {
        QString reason;
        const QString program = TestSupport::executableFor(QStringLiteral("nobody"),
                                                           QStringLiteral(BALLOTINE_EXE), &reason);
        if (program.isEmpty())
            QSKIP(qPrintable(reason));
        merge.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                QStringLiteral("--"), program} +
                        arguments);
    } else {
        merge.start(QStringLiteral(BALLOTINE_EXE), arguments);
    }
    QVERIFY(merge.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(merge.readAllStandardError());
    QCOMPARE(merge.exitCode(), 1);
    QVERIFY2(said.contains(Tally2) && said.contains(QLatin1String("cannot be read")) &&
                 said.contains(layout.path("b")),
             qPrintable(said));
    QVERIFY(entries(layout.path("out")).isEmpty());
}

void MergeTest::racingMergesLeaveOneWholeResult_data()
{
    QTest::addColumn<bool>("existsEmpty");
    QTest::newRow("the new folder missing") << false;
    QTest::newRow("the new folder there and empty") << true;
}

void MergeTest::racingMergesLeaveOneWholeResult()
{
    QFETCH(bool, existsEmpty);
    Layout layout;
    layout.make({station("a", bigTally(1, 2000), bigTally(2, 2000), "Ann [1]"),
                 station("b", bigTally(3, 2500), bigTally(4, 1500), "Bob [2]")});
    QStringList problems;
    const QString expected = layout.path(QStringLiteral("expected"));
    QVERIFY(merge(layout.folders, expected, &problems));

    const QStringList arguments = QStringList{QStringLiteral("--merge")} + layout.folders +
                                  QStringList{QStringLiteral("--into"), layout.into()};
    for (int round = 0; round < 15; ++round) {
        QDir(layout.into()).removeRecursively();
        if (existsEmpty)
            QVERIFY(QDir().mkdir(layout.into()));
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(BALLOTINE_EXE), arguments);
        second.start(QStringLiteral(BALLOTINE_EXE), arguments);
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode() + second.exitCode(), 1); // one 0, one 1
        // The loser finds the folder filled, or held by the winner.
        QProcess &lost = first.exitCode() == 1 ? first : second;
        const QString said = QString::fromLocal8Bit(lost.readAllStandardError());
        QVERIFY2(said.contains(QLatin1String("not empty")) ||
                     said.contains(QLatin1String("in use")),
                 qPrintable(said));
        QCOMPARE(entries(layout.path("out")), QStringList{QStringLiteral("merged")});
        for (const QString &name : {Tally1, Tally2, Signers})
            QCOMPARE(readBytes(layout.into() + u'/' + name), readBytes(expected + u'/' + name));
        QCOMPARE(entries(layout.into()).size(), 3);
    }
}

void MergeTest::killedMergeNeverLeavesPartialFolder()
{
    const quint32 start = QRandomGenerator::global()->generate();
    QRandomGenerator random(start);
    qInfo("random start value %u (to replay a failure)", start);

    Layout layout;
    layout.make({station("a", bigTally(1, 6000), bigTally(2, 6000), "Ann [1]"),
                 station("b", bigTally(3, 6000), bigTally(4, 5000), "Bob [2]"),
                 station("c", bigTally(5, 3000), "", "")});
    const QString expected = layout.path(QStringLiteral("expected"));
    QVERIFY(merge(layout.folders, expected, nullptr));
    QStringList stationsBefore;
    for (const QString &folder : std::as_const(layout.folders))
        stationsBefore << snapshot(folder);

    const QStringList arguments = QStringList{QStringLiteral("--merge")} + layout.folders +
                                  QStringList{QStringLiteral("--into"), layout.into()};
    // How long a whole merge takes here, start-up included: kills land
    // anywhere in that span and a little after it.
    QElapsedTimer clock;
    clock.start();
    QProcess whole;
    whole.start(QStringLiteral(BALLOTINE_EXE), arguments);
    QVERIFY(whole.waitForFinished(60000));
    QCOMPARE(whole.exitCode(), 0);
    const qint64 span = qMax<qint64>(clock.elapsed() * 1200, 1000); // microseconds
    QVERIFY(QDir(layout.into()).removeRecursively());

    const QString prefix = QFileInfo(Stations::stagingPrefix(layout.into())).fileName();
    int landed = 0;
    for (int kill = 0; kill < 60; ++kill) {
        QProcess merge;
        merge.start(QStringLiteral(BALLOTINE_EXE), arguments);
        QVERIFY(merge.waitForStarted());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(span)));
        merge.kill();
        QVERIFY(merge.waitForFinished(60000));

        for (const QString &name : entries(layout.path("out"))) {
            if (name == QLatin1String("merged"))
                continue;
            QVERIFY2(name.startsWith(prefix), qPrintable(name)); // only hidden staging folders
        }
        if (QFileInfo::exists(layout.into())) {
            ++landed;
            QCOMPARE(entries(layout.into()).size(), 3);
            for (const QString &name : {Tally1, Tally2, Signers})
                QCOMPARE(readBytes(layout.into() + u'/' + name), readBytes(expected + u'/' + name));
            QVERIFY(QDir(layout.into()).removeRecursively());
        }
    }
    qInfo("%d of 60 killed merges had landed", landed);

    // The next merge into the same place clears what the killed ones left.
    QProcess last;
    last.start(QStringLiteral(BALLOTINE_EXE), arguments);
    QVERIFY(last.waitForFinished(60000));
    QCOMPARE(last.exitCode(), 0);
    QCOMPARE(entries(layout.path("out")), QStringList{QStringLiteral("merged")});
    QStringList stationsAfter;
    for (const QString &folder : std::as_const(layout.folders))
        stationsAfter << snapshot(folder);
    QCOMPARE(stationsAfter, stationsBefore);
}

void MergeTest::mergeCutShortLeavesTheEmptyFolderEmpty_data()
{
    QTest::addColumn<bool>("killed"); // by the size limit, or told of it
    QTest::newRow("killed while the last file is written") << true;
    QTest::newRow("failing to write the last file") << false;
}

// The signer list is the last file and the only large one: the merge is cut
// short while writing it, after the tallies were written.
void MergeTest::mergeCutShortLeavesTheEmptyFolderEmpty()
{
    QFETCH(bool, killed);
    QByteArray signers;
    // Each line is 24 bytes plus the digits of its number, so 400 lines make 10690 bytes, well
    // above the limit of 4096 set below. The tallies are a few bytes each and stay under it.
    for (int i = 0; i < 400; ++i)
        signers += "Signer number " + QByteArray::number(i) + " [12345]\r\n";
    Layout layout;
    layout.make({station("a", "\"X\" [1]", "\"Y\" [1]", signers), station("b", "\"X\" [2]")});
    QVERIFY(QDir().mkdir(layout.into()));
    QVERIFY(QFile::setPermissions(layout.into(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QStringList arguments = QStringList{QStringLiteral("--merge")} + layout.folders +
                                  QStringList{QStringLiteral("--into"), layout.into()};
    QProcess merge;
    // Runs in the child between fork and exec; the limit and the signal setting both survive the
    // exec. Past the limit, SIGXFSZ by default kills the process, and when it is ignored the write
    // fails with EFBIG instead.
    merge.setChildProcessModifier([killed] {
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    merge.start(QStringLiteral(BALLOTINE_EXE), arguments);
    QVERIFY(merge.waitForFinished(60000));
    if (killed) {
        QCOMPARE(merge.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(merge.exitCode(), 1);
        QVERIFY2(merge.readAllStandardError().contains(std::strerror(EFBIG)),
                 "the message names the reason");
    }
    // No data file: not the tallies without their signers.
    for (const QString &name : entries(layout.into()))
        QVERIFY2(name.endsWith(File::SavingSuffix), qPrintable(name));

    // Merged whole the next time, the folder kept as it was.
    QProcess again;
    // The second run has no size limit. It must accept the folder despite any unfinished saving
    // file in it, and clear that away.
    again.start(QStringLiteral(BALLOTINE_EXE), arguments);
    QVERIFY(again.waitForFinished(60000));
    QVERIFY2(again.exitCode() == 0, again.readAllStandardError().constData());
    QCOMPARE(entries(layout.into()), (QStringList{Signers, Tally1, Tally2}));
    // The merged list ends without a line break, so the final CR LF of the input is taken off.
    QCOMPARE(readBytes(layout.into() + u'/' + Signers), signers.trimmed());
    struct stat folder {};
    QVERIFY(::stat(QFile::encodeName(layout.into()).constData(), &folder) == 0);
    QCOMPARE(folder.st_mode & 07777, mode_t(0700));
}

// A bind mount of one folder onto another, undone at the end.
struct BindMount {
    QString at;
    bool mounted = false;
    // Mounting needs privileges, so a failure is kept in mounted for the test to skip on, rather
    // than reported here.
    BindMount(const QString &from, const QString &to) : at(to)
    {
        mounted = ::mount(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(),
                          nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        // A lazy unmount works even while the folder is in use. A mount still in place would let
        // the removal of the temporary folder reach the files behind it.
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
};

void MergeTest::stationGivenTwiceUnderAnySpellingIsRefused_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("through a link") << "link";
    QTest::newRow("with a trailing slash") << "slash";
    QTest::newRow("through a bind mount") << "bind";
    QTest::newRow("as room2 and ROOM2 on FAT") << "fat";
    // Two folders, one file: the second station's tally is the first's.
    QTest::newRow("a tally that is a link to another station's") << "file link";
    QTest::newRow("a tally that is a hard link to another station's") << "hard link";
}

void MergeTest::stationGivenTwiceUnderAnySpellingIsRefused()
{
    QFETCH(QString, spelling);
    Layout layout;
    layout.make({station("a", "\"X\" [7]")});
    QString first = layout.path(QStringLiteral("a"));
    QString second;
    std::unique_ptr<BindMount> bind;
    std::unique_ptr<TestSupport::FatImage> fat;
    if (spelling == QLatin1String("link")) {
        second = layout.path(QStringLiteral("a-link"));
        QVERIFY(QFile::link(first, second));
    } else if (spelling == QLatin1String("slash")) {
        second = first + QStringLiteral("/");
    } else if (spelling.endsWith(QLatin1String("link"))) {
        second = layout.path(QStringLiteral("b"));
        QVERIFY(QDir().mkdir(second));
        writeBytes(second + u'/' + Tally2, "\"Y\" [1]");
        if (spelling == QLatin1String("file link"))
            QVERIFY(QFile::link(first + u'/' + Tally1, second + u'/' + Tally1));
        else
            QVERIFY(::link(QFile::encodeName(first + u'/' + Tally1).constData(),
                           QFile::encodeName(second + u'/' + Tally1).constData()) == 0);
    } else if (spelling == QLatin1String("bind")) {
        second = layout.path(QStringLiteral("b"));
        QVERIFY(QDir().mkdir(second));
        bind = std::make_unique<BindMount>(first, second);
        if (!bind->mounted)
            QSKIP("bind mounts need root");
    } else {
        fat = std::make_unique<TestSupport::FatImage>(layout.path(QStringLiteral("stick")));
        if (!fat->mounted())
            QSKIP(qPrintable(fat->whyNot()));
        first = fat->path(QStringLiteral("room2"));
        QVERIFY(QDir().mkdir(first));
        writeBytes(first + u'/' + Tally1, "\"X\" [7]");
        second = fat->path(QStringLiteral("ROOM2"));
    }
    QStringList problems;
    QVERIFY(!merge({first, second}, layout.into(), &problems));
    QVERIFY2(problems.join(u'\n').contains(QLatin1String("twice")),
             qPrintable(problems.join(u'\n')));
    QVERIFY(!QFileInfo::exists(layout.into()));
}

void MergeTest::targetIsTakenAsItIs_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("into");    // under the temporary root
    QTest::addColumn<QString>("refusal"); // empty when the merge is done
    QTest::newRow("a new folder is for its user only") << ""
                                                       << "out/merged"
                                                       << "";
    QTest::newRow("an empty private folder keeps its mode and owner") << "private"
                                                                      << "out/merged"
                                                                      << "";
    QTest::newRow("an empty folder with a trailing slash") << "empty"
                                                           << "out/merged/"
                                                           << "";
    QTest::newRow("a new folder with a trailing slash") << ""
                                                        << "out/merged/"
                                                        << "";
    // Its hidden staging name fits within the file system's limit too.
    QTest::newRow("a new folder with a name of 250 bytes") << ""
                                                           << "out/" + QString(250, u'm') << "";
    QTest::newRow("an empty mount point") << "mount point"
                                          << "out/merged"
                                          << "";
    QTest::newRow("a folder a running copy holds") << "held"
                                                   << "out/merged"
                                                   << "in use";
    QTest::newRow("a folder deep inside a station's folder") << "deep"
                                                             << "a/sub/merged"
                                                             << "station folder";
}

void MergeTest::targetIsTakenAsItIs()
{
    QFETCH(QString, setup);
    QFETCH(QString, into);
    QFETCH(QString, refusal);
    Layout layout;
    layout.make({station("a", "\"X\" [1]", {}, "Ann [1]"), station("b", "\"X\" [2]")});
    const QString target = layout.path(into);
    const QString folder = QFileInfo(layout.path(into.section(u'/', 0, 1))).filePath();
    std::unique_ptr<BindMount> bind;
    std::optional<File::DataFolder> held;
    if (setup == QLatin1String("private") || setup == QLatin1String("empty") ||
        setup == QLatin1String("held"))
        QVERIFY(QDir().mkdir(folder));
    if (setup == QLatin1String("private")) {
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        if (::geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    }
    if (setup == QLatin1String("mount point")) {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QDir().mkdir(layout.path(QStringLiteral("stick"))));
        bind = std::make_unique<BindMount>(layout.path(QStringLiteral("stick")), folder);
        if (!bind->mounted)
            QSKIP("bind mounts need root");
    }
    if (setup == QLatin1String("held")) {
        held.emplace();
        QCOMPARE(held->open(folder).value, File::DataFolder::Outcome::Opened);
    }
    if (setup == QLatin1String("deep"))
        QVERIFY(QDir().mkpath(layout.path(QStringLiteral("a/sub"))));
    struct stat before {};
    const bool existed = ::stat(QFile::encodeName(folder).constData(), &before) == 0;
    const QStringList stationA = snapshot(layout.path(QStringLiteral("a")));

    QStringList problems;
    const bool merged = merge(layout.folders, target, &problems);
    if (!refusal.isEmpty()) {
        QVERIFY(!merged);
        QVERIFY2(problems.join(u'\n').contains(refusal), qPrintable(problems.join(u'\n')));
        QVERIFY(!QFileInfo::exists(folder) || entries(folder).isEmpty());
        if (setup == QLatin1String("deep"))
            QCOMPARE(entries(layout.path(QStringLiteral("a/sub"))), QStringList());
        return;
    }
    QVERIFY2(merged, qPrintable(problems.join(u'\n')));
    QCOMPARE(readBytes(folder + u'/' + Tally1), QByteArray("\"X\" [3]"));
    QCOMPARE(entries(folder), (QStringList{Signers, Tally1, Tally2}));
    struct stat after {};
    QVERIFY(::stat(QFile::encodeName(folder).constData(), &after) == 0);
    if (existed) {
        // The very folder, as it was: owner, mode, place.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
    } else {
        QCOMPARE(after.st_mode & 07777, mode_t(0700));
    }
    for (const QString &name : {Tally1, Tally2, Signers}) {
        struct stat file {};
        QVERIFY(::stat(QFile::encodeName(folder + u'/' + name).constData(), &file) == 0);
        QCOMPARE(file.st_mode & 077, mode_t(0));
    }
    QCOMPARE(snapshot(layout.path(QStringLiteral("a"))), stationA);
}

// A core application is enough, as no test here opens a window, so no display is needed.
QTEST_GUILESS_MAIN(MergeTest)
void MergeTest::targetNamedInOtherBytes_data()
{
    QTest::addColumn<QByteArray>("made");            // a folder made first, or empty
    QTest::addColumn<QByteArray>("into");            // under out/, not valid UTF-8
    QTest::addColumn<QByteArray>("merged");          // the folder that gets the files
    // In a hex escape a following digit 1 would be read as part of the number, so the station
    // names are written as two adjoining literals.
    QTest::addColumn<QList<QByteArray>>("stations"); // new names of a and b, or none
    // Byte e9 is a letter in Windows-1252 but, alone before an s, not valid UTF-8.
    QTest::newRow("a new folder") << QByteArray() << QByteArray("r\xe9sum\xe9")
                                  << QByteArray("r\xe9sum\xe9") << QList<QByteArray>{};
    QTest::newRow("an empty folder, a trailing slash")
        << QByteArray("r\xe9sum\xe9") << QByteArray("r\xe9sum\xe9/") << QByteArray("r\xe9sum\xe9")
        << QList<QByteArray>{};
    // Just the parent is made beforehand; the merge has to make the last folder inside it.
    QTest::newRow("a new folder in a folder so named")
        << QByteArray("d\xe9p\xf4t") << QByteArray("d\xe9p\xf4t/merged")
        << QByteArray("d\xe9p\xf4t/merged") << QList<QByteArray>{};
    // Two names that read alike as text are still two folders.
    QTest::newRow("stations so named")
        << QByteArray() << QByteArray("merged") << QByteArray("merged")
        << QList<QByteArray>{"st\xff"
                             "1",
                             "st\xfe"
                             "1"};
}

// Taken as the system spells it, through the command line as a shell hands
// it on.
void MergeTest::targetNamedInOtherBytes()
{
    QFETCH(QByteArray, made);
    QFETCH(QByteArray, into);
    QFETCH(QByteArray, merged);
    QFETCH(QList<QByteArray>, stations);
    Layout layout;
    layout.make({station("a", "\"X\" [1]", {}, "Ann [1]"), station("b", "\"X\" [2]")});
    // Qt's removal leaves out names that are not valid text.
    const auto removeAll = qScopeGuard([&layout] {
        // The form of remove_all with an error code reports a failure there instead of throwing,
        // as a guard running at the end of a scope must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(layout.root.path()).toStdString(), ignored);
    });
    const QByteArray out = QFile::encodeName(layout.path(QStringLiteral("out"))) + '/';
    // The system call takes the bytes as they are, where QDir would take a QString.
    if (!made.isEmpty())
        QVERIFY(::mkdir((out + made).constData(), 0700) == 0);
    QList<QByteArray> folders{QFile::encodeName(layout.folders[0]),
                              QFile::encodeName(layout.folders[1])};
    for (qsizetype k = 0; k < stations.size(); ++k) {
        // Layout makes the folders under plain names, and they are renamed here because its own
        // names are QStrings. When the row has no station names the loop does nothing.
        const QByteArray renamed = QFile::encodeName(layout.root.path()) + '/' + stations[k];
        QVERIFY(::rename(folders[k].constData(), renamed.constData()) == 0);
        folders[k] = renamed;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Under this locale the names above are not valid text, so a detour through decoded text could
    // lose them.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // The arguments go over as bytes, because QProcess takes QStrings.
    const NativeArguments::Ran ran = NativeArguments::run(
        QStringLiteral(BALLOTINE_EXE), {"--merge", folders[0], folders[1], "--into", out + into},
        environment);
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    FILE *tally = std::fopen((out + merged + "/tally1.vote.txt").constData(), "rb");
    QVERIFY(tally);
    // The expected text has 7 bytes; the larger buffer lets excess content show as a difference.
    char text[32] = {};
    const size_t size = std::fread(text, 1, sizeof text, tally);
    std::fclose(tally);
    QCOMPARE(QByteArray(text, qsizetype(size)), QByteArray("\"X\" [3]"));
    // Nothing beside it: no staging folder left, no folder of another name.
    QByteArray first = made.isEmpty() ? into : made;
    if (const qsizetype slash = first.indexOf('/'); slash >= 0)
        first.truncate(slash);
    QCOMPARE(NativeArguments::entries(out), QList<QByteArray>{first});
}

#include "tst_merge.moc"
