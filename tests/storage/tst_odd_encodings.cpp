// SPDX-License-Identifier: GPL-3.0-or-later
// Files as editors and other systems leave them: what a vote reads from
// them and the bytes its save leaves.
#include "ledger/vote.h"
#include "storage/data_file.h"
#include "tests/storage/whole_file.h"
#include "tests/support/scripted_host.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the bytes by hand, one code unit at a time, so a lone surrogate reaches the file as it
// is, where an encoder could replace it.
QByteArray utf16(const QString &text, bool big)
{
    QByteArray bytes = big ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // U+DC00 splits into dc and 00: a big-endian file gets dc 00, a little-endian one 00 dc.
        const char high = char(u >> 8);
        const char low = char(u & 0xff);
        bytes += big ? QByteArray() + high + low : QByteArray() + low + high;
    }
    return bytes;
}

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

class OddEncodingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row.
    void voteReadsAndSavesTheFile_data();
    void voteReadsAndSavesTheFile();
};

void OddEncodingsTest::voteReadsAndSavesTheFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");

    const QString loneLow = s(u"\"A\" [2]\r\n\"B\xDC00\" [1]");
    for (const bool big : {false, true}) {
        const char *order = big ? "big" : "little";
        QTest::addRow("UTF-16 %s endian, a lone surrogate in another name", order)
            << utf16(loneLow, big) << s(u"\"A\"") << utf16(s(u"\"A\" [3]\r\n\"B\uFFFD\" [1]"), big);
        // The closing quote after the high surrogate must survive; only the surrogate turns into
        // U+FFFD.
        QTest::addRow("UTF-16 %s endian, a lone high surrogate before a line break", order)
            << utf16(s(u"\"B\xD83D\" [1]\r\n\"A\" [2]"), big) << s(u"\"A\"")
            << utf16(s(u"\"B\uFFFD\" [1]\r\n\"A\" [3]"), big);
        // The x is half a code unit. It comes back as one U+FFFD after B's count, which stays 1.
        QTest::addRow("UTF-16 %s endian, an odd byte at the end", order)
            << utf16(s(u"\"A\" [2]\r\n\"B\" [1]"), big) + 'x' << s(u"\"A\"")
            << utf16(s(u"\"A\" [3]\r\n\"B\" [1]\uFFFD"), big);
    }
    // The byte e9 before a quote is not valid UTF-8, yet the first line must still read as UTF-8.
    // The save writes both as UTF-8, so e9 becomes c3 a9.
    QTest::newRow("UTF-8 with one line in the code page")
        << QByteArray("\"Zo\xc3\xab\" [2]\r\n\"Jos\xe9\" [1]") << s(u"\"Zo\u00EB\"")
        << QByteArray("\"Zo\xc3\xab\" [3]\r\n\"Jos\xc3\xa9\" [1]");
    // The line break at the end of the file is not in the saved bytes.
    QTest::newRow("UTF-8 with one line in the code page, a vote on that line")
        << QByteArray("\"Zo\xc3\xab\" [2]\r\n\"Jos\xe9\" [1]\r\n") << s(u"\"Jos\u00E9\"")
        << QByteArray("\"Zo\xc3\xab\" [2]\r\n\"Jos\xc3\xa9\" [2]");
    QTest::newRow("UTF-8 with a mark and one line in the code page")
        << QByteArray("\xef\xbb\xbf\"A\" [1]\r\n\"Jos\xe9\" [1]") << s(u"\"Jos\u00E9\"")
        << QByteArray("\xef\xbb\xbf\"A\" [1]\r\n\"Jos\xc3\xa9\" [2]");
    // The vote's single U+00EB must match e followed by U+0308. The count goes from 2 to 3 and the
    // name keeps its spelling on disk.
    QTest::newRow("decomposed accents on disk, a composed vote")
        << QByteArray("\"Zoe\xcc\x88\" [2]") << s(u"\"Zo\u00EB\"")
        << QByteArray("\"Zoe\xcc\x88\" [3]");
}

void OddEncodingsTest::voteReadsAndSavesTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("tally1.vote.txt");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(before), before.size());
    // Closing flushes the buffered bytes, which the data file reads from the same path below.
    out.close();

    ScriptedHost host(dir.path());
    File::DataFile file(path);
    const QString tally = Vote::addVote(loadData(file, host), name, Vote::Direction::For);
    QVERIFY(saveData(file, tally, host));
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray saved = in.readAll();
    QVERIFY2(saved == after, saved.toHex(' ').constData());
    // loadData returns a value even after a failed read and reports the failure only through the
    // host, so the host's texts are checked too.
    QCOMPARE(host.texts(), QStringList());
}

QTEST_GUILESS_MAIN(OddEncodingsTest)
#include "tst_odd_encodings.moc"
