// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/vote.h"
#include "storage/data_file.h"
#include "tests/storage/whole_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/other_user.h"
#include "tests/support/scripted_host.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using File::Encoding;

namespace {

const QString LoadTitle = QStringLiteral("Marrowby File Manager - Load File");
const QString SaveTitle = QStringLiteral("Marrowby File Manager - Save Text File");

// The wording comes from strerror, so the expected messages follow the running system's own text
// and language.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// An unreadable file gives a marker rather than an empty array, so a failed read cannot match a
// file that is expected to hold zero bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Opening for writing alone cuts an existing file to zero length first. A failed check returns
// from this helper only: the test is marked as failed, but its caller runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry under the directory with its kind and, for files, its bytes:
// equal snapshots mean nothing was changed, added or left behind.
QMap<QString, QByteArray> snapshot(const QString &directory)
{
    QMap<QString, QByteArray> entries;
    // Hidden and system entries are included so that staging files, pipes and broken links show
    // up. Links to directories are not followed, so the walk stays inside the directory.
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Names are relative to the directory and the map keeps them sorted, so two snapshots
        // compare equal whatever order the file system lists its entries in.
        const QString name = QDir(directory).relativeFilePath(info.filePath());
        if (info.isDir())
            entries[name] = "<directory>";
        else if (info.isFile())
            entries[name] = readBytes(info.filePath());
        else
            entries[name] = "<other>"; // never open a pipe
    }
    return entries;
}

// The encoding tests try each of these as the preferred one. An encoding missing from this list is
// not covered by those loops.
const Encoding AllEncodings[] = {Encoding::Windows1252, Encoding::Utf8, Encoding::Utf8WithBom,
                                 Encoding::Utf16LE, Encoding::Utf16BE};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// No new file descriptor can be had while this lives.
class NoDescriptorLeft {
public:
    // dup returns the lowest free descriptor number, so every number below it is in use. With 0 to
    // 6 open it gives 7, and a limit of 7 permits numbers up to 6, so the next open fails with
    // EMFILE. Files that are already open keep working.
    NoDescriptorLeft()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        const int lowestFree = dup(0);
        close(lowestFree);
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without special rights.
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    // The limit holds for the whole process, so objects of this class are kept in the smallest
    // possible scope; anything else that needs a descriptor meanwhile would fail as well.
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &saved); }

private:
    rlimit saved{};
};

// A text as UTF-16 with its byte order mark, built unit by unit.
QByteArray utf16(const QString &text, bool bigEndian)
{
    // The mark is written even for empty text, which is how the rows with a mark alone get their
    // two bytes.
    QByteArray bytes = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Each unit is split into two bytes and written in the order asked for: U+0416 gives 04 16
        // in big endian and 16 04 in little endian. Surrogate pairs need no special care, being
        // two ordinary units here.
        const char high = char(u >> 8), low = char(u & 0xff);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

const QByteArray Utf8Mark("\xef\xbb\xbf");
// The quotation marks belong to the name as Vote::addVote is given it and as it stands in the
// tally lines.
const QString Orwin = QStringLiteral("\"Orwin Baskel\"");
const QString Tamsin = QStringLiteral("\"Tamsin Quell\"");
// These are plain ASCII lines without a final line break. They have the same bytes in the code
// page and in UTF-8, so the tests can put a mark before them or pass them through utf16 to get the
// other encodings.
const QByteArray TwoLines("\"Orwin Baskel\" [5]\r\n\"Tamsin Quell\" [3]");

// This is the message for a save refused because the file could not be read earlier. It has the
// same frame as the other save errors, with a fixed reason in place of a system one.
QString guardMessage(const QString &path)
{
    return "Error opening " + path +
           ", error: The file was left untouched because it could not be read at start";
}

} // namespace

// Qt Test runs each function once for every row of its _data partner, with init before and cleanup
// after each row. Every row therefore works in a fresh directory, and no row can depend on files
// left by another.
class FileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void joinPathPutsOneSeparator_data();
    void joinPathPutsOneSeparator();

    void loadReadsTheText_data();
    void loadReadsTheText();
    void loadFindsNoFile_data();
    void loadFindsNoFile();
    void loadFailureShowsTheLoadMessage_data();
    void loadFailureShowsTheLoadMessage();

    void loadThenSaveIsByteIdentical_data();
    void loadThenSaveIsByteIdentical();
    void saveWritesTheTextSoItLoadsBack_data();
    void saveWritesTheTextSoItLoadsBack();
    void saveFailureKeepsTheDiskAsItWasAndShowsTheSaveMessage_data();
    void saveFailureKeepsTheDiskAsItWasAndShowsTheSaveMessage();

    void everyTwoByteFileDecodesAndEncodesBack();
    void everyCharacterSurvivesEncoding();
    void longTextsEncodeAsTheReferenceDoes_data();
    void longTextsEncodeAsTheReferenceDoes();

    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void voteKeepsTheFileAsItsEditorSavedIt_data();
    void voteKeepsTheFileAsItsEditorSavedIt();
    void startEmptyOverwritesTheFileInItsEncoding_data();
    void startEmptyOverwritesTheFileInItsEncoding();
    void saveReplacesTheFileNotItsLinkNorItsMode_data();
    void saveReplacesTheFileNotItsLinkNorItsMode();
    void removeSaveLeftoversRemovesOnlyTheProgramsFiles_data();
    void removeSaveLeftoversRemovesOnlyTheProgramsFiles();
    void stagingNameThatCannotBeUsedNeverBlocksASave_data();
    void stagingNameThatCannotBeUsedNeverBlocksASave();
    void appendOnlyFolderGivesTheTrueReasonEveryTime();
    void newDataFileIsForItsUserOnly();
    void saveNeverWritesThroughALinkItDidNotRead_data();
    void saveNeverWritesThroughALinkItDidNotRead();
    void saveKeepsTheFilesGroupWhereTheUserMay();

private:
    // Created in init and deleted in cleanup, so it is valid only while a test row runs. dataPath
    // must not be used outside that time.
    QTemporaryDir *dir = nullptr;
    QString dataPath() const { return dir->filePath(QStringLiteral("tally1.vote.txt")); }
};

// If the directory cannot be made, the failed check here keeps Qt Test from running the test
// function for that row.
void FileTest::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
}

void FileTest::cleanup()
{
    // Deleting the object removes the directory with its contents. A test that takes away write
    // permission or marks the folder has to undo that before this runs.
    delete dir;
    dir = nullptr;
}

void FileTest::joinPathPutsOneSeparator_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("path");

    QTest::newRow("directory gets a slash") << "/srv/vote"
                                            << "tally1.vote.txt"
                                            << "/srv/vote/tally1.vote.txt";
    // One slash is put in whatever the directory ends with, so a trailing slash gives two. The
    // root row below gives "//tally1.vote.txt" for the same reason.
    QTest::newRow("trailing slash is not normalised") << "/srv/vote/"
                                                      << "tally2.vote.txt"
                                                      << "/srv/vote//tally2.vote.txt";
    QTest::newRow("colon means nothing here") << "/srv/C:"
                                              << "signers.vote.txt"
                                              << "/srv/C:/signers.vote.txt";
    QTest::newRow("root directory") << "/"
                                    << "tally1.vote.txt"
                                    << "//tally1.vote.txt";
    QTest::newRow("names beyond the code page kept")
        << utf8("/srv/Выборы") << utf8("tally€.vote.txt") << utf8("/srv/Выборы/tally€.vote.txt");
}

void FileTest::joinPathPutsOneSeparator()
{
    QFETCH(QString, directory);
    QFETCH(QString, fileName);
    QFETCH(QString, path);
    QCOMPARE(File::joinPath(directory, fileName), path);
}

void FileTest::loadReadsTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding>("encoding");

    // The code page is the answer for bytes without a mark that are either plain ASCII or not
    // valid UTF-8. Even an empty file counts as code page text.
    const Encoding cp = Encoding::Windows1252;
    QTest::newRow("zero bytes") << QByteArray() << QString() << cp;
    QTest::newRow("tally lines with CR LF")
        << QByteArray("\"Ana\" 3 1\r\n\"Bo\" 2 0\r\n") << "\"Ana\" 3 1\r\n\"Bo\" 2 0\r\n"
        << cp;
    // Bytes 80 and 9f separate Windows-1252 from Latin-1: they must come out as the euro sign and
    // Ÿ, not as control characters.
    QTest::newRow("earlier file in the code page")
        << QByteArray("\"Jos\xe9\" 1\r\n\x80 \x9f") << utf8("\"José\" 1\r\n€ Ÿ") << cp;
    // Windows-1252 assigns no character to these five bytes. Each one becomes the character with
    // the same number, so it can be written back as the same byte.
    QTest::newRow("unassigned code page bytes")
        << QByteArray("\x81\x8d\x8f\x90\x9d")
        << QString(QChar(0x81)) + QChar(0x8d) + QChar(0x8f) + QChar(0x90) + QChar(0x9d) << cp;
    // The length is given because a literal taken without one would end at its first NUL.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\0\0", 5)
                               << QString::fromLatin1(QByteArray("a\0b\0\0", 5)) << cp;
    QTest::newRow("UTF-8 beyond the code page") << QByteArray("\"\xd0\x96\xd0\xb0\xd0\xbd\" 2\r\n")
                                                << utf8("\"Жан\" 2\r\n") << Encoding::Utf8;
    // The bytes c3 a9 could also be the two code page characters Ã and ©. Valid UTF-8 takes
    // precedence, so they read as é.
    QTest::newRow("UTF-8 within the code page")
        << QByteArray("\"Jos\xc3\xa9\" 1") << utf8("\"José\" 1") << Encoding::Utf8;
    QTest::newRow("UTF-8 byte order mark is the encoding, not text")
        << QByteArray("\xef\xbb\xbf\"A\" 1") << "\"A\" 1" << Encoding::Utf8WithBom;
    QTest::newRow("UTF-8 byte order mark before non-ASCII")
        << QByteArray("\xef\xbb\xbf\"Jos\xc3\xa9\" 1") << utf8("\"José\" 1")
        << Encoding::Utf8WithBom;
    QTest::newRow("UTF-8 byte order mark alone")
        << QByteArray("\xef\xbb\xbf") << QString() << Encoding::Utf8WithBom;
    // Only the first mark is removed. The second stays in the text as U+FEFF, so that saving can
    // write both again.
    QTest::newRow("second UTF-8 byte order mark is text")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\"A\"") << QString(QChar(0xfeff)) + "\"A\""
        << Encoding::Utf8WithBom;
    // The byte e9 before a quotation mark is not valid UTF-8, so the text is read by the code
    // page. The reported encoding still names the mark, because that has to return on a save.
    QTest::newRow("UTF-8 byte order mark before a code page line")
        << QByteArray("\xef\xbb\xbf\"Jos\xe9\"") << utf8("\"José\"") << Encoding::Utf8WithBom;
    // The mark takes 2 bytes and the eleven units 22, which makes 24. The literal is split before
    // the digit 1 because "\01" would be read as a single octal escape.
    QTest::newRow("UTF-16 little endian") << QByteArray("\xff\xfe\"\0A\0\"\0 \0[\0"
                                                        "1\0]\0\r\0\n\0\x16\x04\"\0",
                                                        24)
                                          << utf8("\"A\" [1]\r\nЖ\"") << Encoding::Utf16LE;
    QTest::newRow("UTF-16 big endian") << QByteArray("\xfe\xff\0\"\0A\0\"\0 \0[\0"
                                                     "1\0]\0\r\0\n\x04\x16\0\"",
                                                     24)
                                       << utf8("\"A\" [1]\r\nЖ\"") << Encoding::Utf16BE;
    // The units d83d and de00 form one character beyond the 16-bit range and must be joined, not
    // replaced one by one.
    QTest::newRow("UTF-16 pair of surrogates")
        << QByteArray("\xff\xfe\x3d\xd8\x00\xde", 6) << utf8("😀") << Encoding::Utf16LE;
    QTest::newRow("UTF-16 byte order mark alone")
        << QByteArray("\xff\xfe") << QString() << Encoding::Utf16LE;
    // Half a pair has no character of its own and reads as the replacement character, so this is
    // content whose original bytes the text no longer holds.
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xff\xfe\x00\xdc", 4) << QString(QChar::ReplacementCharacter)
        << Encoding::Utf16LE;
    // Seven bytes are the mark, two whole units and one byte over. The odd byte becomes a
    // replacement character instead of being dropped without a trace.
    QTest::newRow("UTF-16 mark with an odd byte count")
        << QByteArray("\xff\xfe\"\0A\0\"", 7) << "\"A" + QString(QChar::ReplacementCharacter)
        << Encoding::Utf16LE;
    // A c3 must be followed by a continuation byte, and 28 is a plain "(". One such break makes
    // the whole file code page text.
    QTest::newRow("broken UTF-8 is the code page")
        << QByteArray("\xc3\x28 \xe9") << utf8("Ã( é") << cp;
    // The bytes c0 80 would be a two-byte spelling of NUL, which UTF-8 forbids, so they are read
    // as two code page characters.
    QTest::newRow("overlong UTF-8 is the code page") << QByteArray("\xc0\x80") << utf8("À€") << cp;
    QTest::newRow("CR without LF and LF without CR") << QByteArray("a\rb\nc") << "a\rb\nc" << cp;
}

void FileTest::loadReadsTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(Encoding, encoding);
    writeBytes(dataPath(), bytes);
    ScriptedHost host(dir->path());
    QCOMPARE(loadFile(dataPath(), host), text);
    // The same bytes are read again through a DataFile, which also remembers the encoding.
    // decodeText must name that encoding from the bytes alone, and no dialog may have appeared on
    // any of these ways.
    File::DataFile file(dataPath());
    QCOMPARE(loadData(file, host), text);
    QCOMPARE(file.encoding(), encoding);
    QVERIFY(!file.isGuarded());
    QCOMPARE(File::decodeText(bytes).encoding, encoding);
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::loadFindsNoFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("directory at the path") << "directory";
    QTest::newRow("path through a regular file") << "through file";
    QTest::newRow("empty path") << "empty";
    QTest::newRow("pipe at the path") << "pipe";
}

void FileTest::loadFindsNoFile()
{
    QFETCH(QString, setup);
    QString path = dataPath();
    if (setup == "directory") {
        QVERIFY(QDir(dir->path()).mkdir("tally1.vote.txt"));
    } else if (setup == "through file") {
        writeBytes(dataPath(), "old");
        // Using a regular file as a folder makes the system report ENOTDIR rather than a missing
        // file. A load treats both as nothing to read.
        path = dataPath() + "/tally1.vote.txt";
    } else if (setup == "empty") {
        path.clear();
    } else if (setup == "pipe") {
        // An ordinary open of a pipe for reading waits until someone writes to it. No one does
        // here, so a load that tried it would hang instead of failing.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    ScriptedHost host(dir->path());
    QCOMPARE(loadFile(path, host), QString());
    File::DataFile file(path);
    QCOMPARE(loadData(file, host), QString());
    // Finding no file is different from failing to read one: the object stays unguarded and no
    // dialog is shown.
    QVERIFY(!file.isGuarded());
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::loadFailureShowsTheLoadMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    // A file that exists and cannot be read, even by root.
    QTest::newRow("reading fails") << "unreadable" << systemReason(EIO);
    // The file itself is in order here; the process has no descriptor left to open it with.
    QTest::newRow("opening fails") << "no descriptor" << systemReason(EMFILE);
}

void FileTest::loadFailureShowsTheLoadMessage()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    ScriptedHost host(dir->path());
    QString path;
    // Starting from a text that is not empty shows that the load itself returned the empty string
    // checked below.
    QString text = QStringLiteral("unchanged");
    if (setup == "unreadable") {
        // Reading a process's memory from address 0 always fails.
        path = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(path).isFile())
            QSKIP("/proc is not mounted here");
        text = loadFile(path, host);
    } else {
        path = dataPath();
        writeBytes(path, "\"Ana\" 1\r\n");
        // The limit ends with this block, before the checks run, so only the load has to do
        // without a descriptor.
        NoDescriptorLeft limit;
        text = loadFile(path, host);
    }
    QCOMPARE(text, QString());
    // A failed load must show one dialog and no more, with the system's reason, the load title and
    // a single OK button.
    QCOMPARE(host.dialogs.size(), 1);
    QCOMPARE(host.last().text, "Error opening " + path + ", error: " + reason);
    QCOMPARE(host.last().title, LoadTitle);
    QCOMPARE(host.last().buttons, Platform::Buttons::Ok);
}

void FileTest::loadThenSaveIsByteIdentical_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("NUL bytes") << QByteArray("\0\"A\"\0 1\r\n\0", 10);
    // Each byte value is tried as a whole file. From 0x80 upwards a single byte is not valid
    // UTF-8, so those rows go through the code page, the unassigned bytes included.
    for (int b = 0; b < 256; ++b)
        QTest::addRow("byte 0x%02x alone", b) << QByteArray(1, char(b));
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    QTest::newRow("every byte value in a row") << everyByte;
    QTest::newRow("high bytes of an earlier file")
        << QByteArray("\"Ren\xe9\" 4 2\r\n\"\xc6\x9c\x80\" 1");
    QTest::newRow("UTF-8 name beyond the code page") << QByteArray(
        "\"\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0\" 1 0\r\n\"\xe4\xb8\xad\" 2 1\r\n");
    QTest::newRow("UTF-8 name within the code page") << QByteArray("\"Jos\xc3\xa9\" 1\r\n");
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xef\xbb\xbf\"\xc3\xa9\" 1\r\n");
    QTest::newRow("UTF-8 byte order mark, ASCII after it") << QByteArray("\xef\xbb\xbf\"A\" [1]");
    QTest::newRow("UTF-8 byte order mark alone") << QByteArray("\xef\xbb\xbf");
    QTest::newRow("two UTF-8 byte order marks") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\"A\"");
    // This joins a UTF-8 mark with a byte that is not UTF-8. The literal is split so that the
    // digit 1 is not taken into the hex escape before it; the total is 13 bytes.
    QTest::newRow("UTF-8 byte order mark before a NUL and a code page byte")
        << QByteArray("\xef\xbb\xbf\"N\x00"
                      "1\xe9\" [1]",
                      13);
    QTest::newRow("UTF-16 little endian") << QByteArray("\xff\xfe\"\0A\0\"\0\x16\x04", 10);
    QTest::newRow("UTF-16 big endian") << QByteArray("\xfe\xff\0\"\0A\0\"\x04\x16", 10);
    QTest::newRow("UTF-16 byte order mark alone") << QByteArray("\xfe\xff");
    QByteArray binary(3 * 1024 * 1024, '\0');
    // The fixed start value gives the same three mebibytes on every run, so a failure here can be
    // repeated.
    QRandomGenerator random(20240611);
    for (char &c : binary)
        c = char(random.bounded(256));
    QTest::newRow("megabytes of binary data") << binary;
    // Each line has 13 bytes and mixes characters of two and three bytes. Repeated 200000 times it
    // makes 2.6 million bytes, enough for sequences to fall across block borders wherever those
    // may be.
    QTest::newRow("megabytes of UTF-8")
        << QByteArray("\"\xd0\x96\xc3\xa9\xe2\x82\xac\" 1\r\n").repeated(200000);
}

void FileTest::loadThenSaveIsByteIdentical()
{
    QFETCH(QByteArray, bytes);
    writeBytes(dataPath(), bytes);
    ScriptedHost host(dir->path());
    const QString text = loadFile(dataPath(), host);
    QVERIFY(saveTextFile(text, dataPath(), host));
    QVERIFY(readBytes(dataPath()) == bytes);

    // The second pass goes through a DataFile and starts from the bytes the first pass wrote,
    // which were just found equal to the original.
    File::DataFile file(dataPath());
    QVERIFY(saveData(file, loadData(file, host), host));
    QVERIFY(readBytes(dataPath()) == bytes);
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::saveWritesTheTextSoItLoadsBack_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("before"); // null when there is no file yet
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // The before column uses null and empty differently: QByteArray() means that no file is made,
    // while QByteArray("") would mean a file of zero bytes.
    const QString tally = QStringLiteral("tally1.vote.txt");
    QTest::newRow("empty text makes zero bytes")
        << tally << QByteArray() << QString() << QByteArray("");
    QTest::newRow("no CR LF added")
        << tally << QByteArray() << "\"A\" 1\r\n\"B\" 2" << QByteArray("\"A\" 1\r\n\"B\" 2");
    QTest::newRow("code page one byte each")
        << tally << QByteArray() << utf8("\"José\" 1 €") << QByteArray("\"Jos\xe9\" 1 \x80");
    // One name outside the code page moves the whole file to UTF-8, so the é in the other line
    // also changes from one byte to two.
    QTest::newRow("name beyond the code page makes UTF-8")
        << tally << QByteArray() << utf8("\"José\" 1\r\n\"Жанна\" 1")
        << QByteArray("\"Jos\xc3\xa9\" 1\r\n\"\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0\" 1");
    // In the code page Ã© would be c3 a9, which loads as é. UTF-8 is written instead, giving c3 83
    // c2 a9, which can be read in only one way.
    QTest::newRow("code page bytes that would read as UTF-8 make UTF-8")
        << tally << QByteArray() << utf8("\"Ã©\" 1") << QByteArray("\"\xc3\x83\xc2\xa9\" 1");
    QTest::newRow("NUL kept") << tally << QByteArray() << QString::fromLatin1("a\0b", 3)
                              << QByteArray("a\0b", 3);
    QTest::newRow("replaces a longer file")
        << tally << QByteArray(5000, 'x') << "\"A\" 1" << QByteArray("\"A\" 1");
    // This text would fit the code page, but the file already on disk is UTF-8 and keeps its
    // encoding. The next row shows the same rule for a code page file.
    QTest::newRow("UTF-8 file stays UTF-8")
        << tally << QByteArray("\"Jos\xc3\xa9\" 1\r\n") << utf8("\"José\" 1\r\n\"Ana\" 1")
        << QByteArray("\"Jos\xc3\xa9\" 1\r\n\"Ana\" 1");
    QTest::newRow("code page file stays in the code page")
        << tally << QByteArray("\"Jos\xe9\" 1\r\n") << utf8("\"José\" 2")
        << QByteArray("\"Jos\xe9\" 2");
    QTest::newRow("UTF-8 file with byte order mark keeps it")
        << tally << QByteArray("\xef\xbb\xbf\"A\" 1") << utf8("\"A\" 2\r\n\"Jos\u00e9\" 1")
        << QByteArray("\xef\xbb\xbf\"A\" 2\r\n\"Jos\xc3\xa9\" 1");
    // The encoding follows the existing file, its byte order included: A is written as 00 41 and
    // the euro sign as 20 ac after the mark fe ff.
    QTest::newRow("UTF-16 file stays UTF-16") << tally << QByteArray("\xfe\xff\0A", 4) << utf8("A€")
                                              << QByteArray("\xfe\xff\0A\x20\xac", 6);
    // A single mark would be taken off as the encoding when the file is loaded. Writing two leaves
    // one behind as the text's own U+FEFF.
    QTest::newRow("text starting with U+FEFF keeps it with a byte order mark")
        << tally << QByteArray() << QString(QChar(0xfeff)) + "A"
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                      "A");
    // In the code page ÿþ is ff fe, the little endian UTF-16 mark, and the next load would read
    // the letters after it as units. UTF-8 avoids this.
    QTest::newRow("code page bytes that would read as UTF-16 make UTF-8")
        << tally << QByteArray() << utf8("ÿþAB")
        << QByteArray("\xc3\xbf\xc3\xbe"
                      "AB");
    // The three characters are ef bb bf in the code page, the UTF-8 mark, and would vanish from
    // the text on the next load.
    QTest::newRow("code page bytes that would read as a byte order mark make UTF-8")
        << tally << QByteArray() << utf8("ï»¿A")
        << QByteArray("\xc3\xaf\xc2\xbb\xc2\xbf"
                      "A");
    // Byte 80 is the euro sign in the code page, so U+0080 has no byte there and UTF-8 is needed.
    // The unassigned numbers such as U+0081 do have one.
    QTest::newRow("C1 control beyond the code page makes UTF-8")
        << tally << QByteArray() << QString("A") + QChar(0x80) << QByteArray("A\xc2\x80");
    QTest::newRow("file name beyond the code page")
        << utf8("tally€Ж.vote.txt") << QByteArray() << utf8("\"Ж\" 1")
        << QByteArray("\"\xd0\x96\" 1");
}

void FileTest::saveWritesTheTextSoItLoadsBack()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QString path = File::joinPath(dir->path(), fileName);
    // The file is made first only for rows that give one, because saveTextFile takes the encoding
    // to keep from what is on disk.
    if (!before.isNull())
        writeBytes(path, before);
    ScriptedHost host(dir->path());
    QVERIFY(saveTextFile(text, path, host));
    QVERIFY(readBytes(path) == bytes);
    QCOMPARE(loadFile(path, host), text);
    QCOMPARE(host.texts(), QStringList());
    // The saved file must be the one entry left, which also shows that no staging file stays
    // behind after a save that worked.
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{fileName});
}

void FileTest::saveFailureKeepsTheDiskAsItWasAndShowsTheSaveMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    QTest::newRow("path through a regular file") << "through file" << systemReason(ENOTDIR);
    QTest::newRow("missing directory") << "missing directory" << systemReason(ENOENT);
    // For a folder, a pipe and an empty path the reason is a fixed text, not the system's, so it
    // is spelled out here.
    QTest::newRow("directory at the path")
        << "directory" << QStringLiteral("Filename refers to a directory");
    QTest::newRow("pipe at the path") << "pipe" << QStringLiteral("Not a regular file");
    QTest::newRow("over-long name") << "long name" << systemReason(ENAMETOOLONG);
    QTest::newRow("folder that cannot be written") << "read-only folder" << systemReason(EACCES);
    QTest::newRow("empty path") << "empty" << QStringLiteral("No file name specified");
    // A limit on the size of files stands in for a full disk, so the reason is EFBIG rather than
    // the one for a disk without space.
    QTest::newRow("disk full when flushing") << "full at flush" << systemReason(EFBIG);
    QTest::newRow("disk full when writing") << "full at write" << systemReason(EFBIG);
}

void FileTest::saveFailureKeepsTheDiskAsItWasAndShowsTheSaveMessage()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);

    QString path = dataPath();
    QString text = QStringLiteral("\"Ana\" 2 0\r\n\"Bo\" 1 0\r\n");
    // This neighbouring file takes no part in the save. It is there so that the snapshots would
    // show damage to other files.
    writeBytes(dir->filePath("signers.vote.txt"), "Ana, 12345\r\n");
    if (setup == "through file") {
        writeBytes(dataPath(), "\"Ana\" 1 0\r\n");
        path = dataPath() + "/tally1.vote.txt";
    } else if (setup == "missing directory") {
        path = dir->filePath("gone/tally1.vote.txt");
    } else if (setup == "directory") {
        QVERIFY(QDir(dir->path()).mkdir("tally1.vote.txt"));
        writeBytes(dataPath() + "/inside", "kept");
    } else if (setup == "pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == "long name") {
        // A name of 300 characters is above the 255 that common file systems allow for one name.
        path = dir->filePath(QString(300, QLatin1Char('t')));
    } else if (setup == "empty") {
        path.clear();
    } else if (setup == "read-only folder") {
        // Root may write whatever the mode says, so the failure this row expects would not happen.
        if (geteuid() == 0)
            QSKIP("root writes into a folder whatever its mode");
        writeBytes(dataPath(), "\"Ana\" 1 0\r\n");
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // The two lines have 21 bytes together, so the text grows to 420 or 420000 bytes. Both are
        // above the limit of 64 set around the save, but they meet it at different moments.
        writeBytes(dataPath(), "\"Ana\" 1 0\r\n");
        // Small enough to sit in Qt's write buffer until the flush, or large
        // enough to be written at once.
        text = text.repeated(setup == "full at flush" ? 20 : 20000);
    }
    // The folder must be writable again before cleanup deletes it. A scope guard does this even
    // when a check returns early.
    const auto writable = qScopeGuard([this] {
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Taken after all the setup, so the comparison after each save covers only what the save did.
    const QMap<QString, QByteArray> disk = snapshot(dir->path());

    // Once through the old free function, once as a run saves.
    for (const bool asDataFile : {false, true}) {
        ScriptedHost host(dir->path());
        File::DataFile file(path);
        // The load must stay silent for each of these setups, because exactly one dialog is
        // expected after the save.
        if (asDataFile)
            loadData(file, host);
        const auto save = [&] {
            return asDataFile ? saveData(file, text, host) : saveTextFile(text, path, host);
        };
        bool saved = true;
        if (setup.startsWith("full")) {
            // The limit lives only as long as the save, so that the test's own files and log are
            // not cut off by it.
            FileSizeLimit limit(64);
            saved = save();
        } else {
            saved = save();
        }
        QVERIFY(!saved);
        QCOMPARE(host.dialogs.size(), 1);
        QCOMPARE(host.last().text, "Error opening " + path + ", error: " + reason);
        QCOMPARE(host.last().title, SaveTitle);
        QCOMPARE(host.last().buttons, Platform::Buttons::Ok);
        // Equal snapshots mean that the old content is whole, the neighbour is untouched and no
        // staging file is left, even where writing had already begun.
        QCOMPARE(snapshot(dir->path()), disk);
    }
}

// Whatever bytes a file holds, saving its text again writes the same bytes.
void FileTest::everyTwoByteFileDecodesAndEncodesBack()
{
    int failures = 0;
    // All 65536 pairs are tried, the first byte taken from the upper half of the number. Among
    // them are ff fe and fe ff, which are byte order marks with no text after them.
    for (int pair = 0; pair < 0x10000; ++pair) {
        QByteArray bytes(2, Qt::Uninitialized);
        bytes[0] = char(pair >> 8);
        bytes[1] = char(pair & 0xff);
        const File::DecodedText decoded = File::decodeText(bytes);
        // The counter goes up for each mismatch because it stands behind the comparison, while
        // only the first five are printed. The test fails once at the end with the full count.
        if (File::encodeText(decoded.text, decoded.encoding) != bytes && ++failures <= 5)
            qWarning("bytes %s do not come back", bytes.toHex().constData());
    }
    QCOMPARE(failures, 0);
}

// Whatever character is typed, it reads back from the file unchanged.
void FileTest::everyCharacterSurvivesEncoding()
{
    int failures = 0;
    // Every character below 0x10000 is tried one by one; beyond that the step is 4095, which
    // samples the higher planes with varying low bits.
    for (char32_t c = 1; c <= 0x10ffff; c += (c < 0x10000 ? 1 : 0xfff)) {
        // Surrogates are halves of pairs and not characters, so they have no valid encoding alone
        // and need not come back.
        if (c >= 0xd800 && c < 0xe000)
            continue;
        // The letter in front keeps the character away from the start of the text, where U+FEFF
        // would have a second meaning as a mark.
        const QString text = "x" + QString::fromUcs4(&c, 1) + "y";
        // Whichever encoding is preferred, the text must come back. encodeText may choose another
        // one when the preferred encoding cannot hold the character.
        for (Encoding preferred : AllEncodings) {
            if (File::decodeText(File::encodeText(text, preferred)).text != text && ++failures <= 5)
                qWarning("U+%04X does not come back", unsigned(c));
        }
    }
    QCOMPARE(failures, 0);
}

static void checkAgainstReference(const QString &text, const QByteArray &inCodePage,
                                  bool fitsCodePage);

void FileTest::longTextsEncodeAsTheReferenceDoes_data()
{
    QTest::addColumn<QString>("text");

    // Every kind of character, and runs of mixed scripts.
    const QList<QString> odd = {QString(QChar(0)),
                                utf8("é"),
                                utf8("ÿ"),
                                QString(QChar(0x80)),
                                QString(QChar(0x81)),
                                utf8("€"),
                                utf8("Ÿ"),
                                utf8("Ж"),
                                QString(QChar(0x7ff)),
                                QString(QChar(0x800)),
                                utf8("王"),
                                utf8("😀"),
                                QString(QChar(0xfeff)),
                                QString(QChar(0xffff)),
                                QString(QChar(0xa0)),
                                QString(QChar(0x9f))};
    // The row is named after the first unit of the text, so the emoji appears under its high
    // surrogate. A hundred repeats make the text long enough for work done in blocks.
    for (const QString &c : odd)
        QTest::addRow("U+%04X throughout", unsigned(c.at(0).unicode())) << c.repeated(100);
    // Code page bytes that would read as another encoding.
    QTest::newRow("code page bytes that read as UTF-8") << utf8("Ã©").repeated(40);
    QTest::newRow("code page bytes that read as a UTF-16 mark")
        << utf8("ÿþ") + QString(40, QLatin1Char('a'));
    QTest::newRow("code page bytes that read as a UTF-8 mark")
        << utf8("ï»¿") + QString(40, QLatin1Char('a'));
    // The pieces mix ASCII, code page letters, other scripts, a surrogate pair and an unassigned
    // code page byte, so changes between them fall at many different places.
    const QString pieces[] = {"\"",         "Orwin",       " [5]\r\n",
                              utf8("José"), utf8("Жанна"), utf8("王小明"),
                              utf8("😀"),    utf8("€“”"),   QString(QChar(0x81))};
    // The start values are fixed and appear in the row names, so each row can be built again
    // exactly.
    for (quint32 start = 1; start <= 20; ++start) {
        QRandomGenerator random(start);
        QString text;
        while (text.size() < 3000)
            text += pieces[random.bounded(int(std::size(pieces)))];
        QTest::addRow("mixed pieces, start value %u", start) << text;
    }
    // Texts the code page holds: many units go sixteen at a time, some not.
    const QString codePagePieces[] = {
        "\"",      "Orwin",    " [5-2]\r\n", utf8("José"), utf8("Søren Æbø"),    utf8("Ã"),
        utf8("©"), utf8("ñ¿"), utf8("€“”"),  utf8("ÿ"),    QString(QChar(0x9d)), QString(QChar(0))};
    for (quint32 start = 1; start <= 30; ++start) {
        QRandomGenerator random(start);
        QString text;
        // The least length grows with the start value, from 220 units to 800, so the texts end at
        // different places within a block of sixteen.
        while (text.size() < 200 + 20 * int(start))
            text += codePagePieces[random.bounded(int(std::size(codePagePieces)))];
        QTest::addRow("code page pieces, start value %u", start) << text;
    }
    // A pair of bytes that reads as UTF-8, at every place about where the
    // text is taken sixteen units at a time.
    for (int at = 12; at <= 19; ++at) {
        // The pair takes units at and at + 1. With at = 15 it lies across the border between the
        // first sixteen units and the next, and the rows around it put it wholly on one side.
        QTest::addRow("code page bytes that read as UTF-8 at unit %d", at)
            << QString(at, QLatin1Char('a')) + utf8("Ã©") + QString(20, QLatin1Char('b'));
        // The euro sign is beyond Latin-1 but is the single byte 80 in the code page. After Ã it
        // gives c3 80, which reads as the UTF-8 for À, so the code page cannot be kept.
        QTest::addRow("a code page sign after a letter, reading as UTF-8, at unit %d", at)
            << QString(at, QLatin1Char('a')) + utf8("Ã€") + QString(20, QLatin1Char('b'));
        // The letter between the two breaks the sequence: c3 61 a9 is not UTF-8. These texts must
        // therefore stay in the code page although they hold the same two characters.
        QTest::addRow("Latin-1 letters without such a pair, one at unit %d", at)
            << QString(at, QLatin1Char('a')) + utf8("Ãa©") + QString(20, QLatin1Char('b'));
    }
}

void FileTest::longTextsEncodeAsTheReferenceDoes()
{
    QFETCH(QString, text);
    QStringEncoder codePage("Windows-1252", QStringConverter::Flag::Stateless);
    // The result is stored as a QByteArray on purpose: encode returns an object that converts only
    // when it is assigned. The error state asked for on the next line is meaningful only after
    // that.
    const QByteArray inCodePage = codePage.encode(text);
    const bool fitsCodePage = !codePage.hasError();
    checkAgainstReference(text, inCodePage, fitsCodePage);
}

// The expected bytes are built with Qt's own converters and utf16, according to the encoding that
// encodeText reports in used. That report is itself checked: the code page is accepted only if the
// whole text fits it. A failed check ends the loop and skips the remaining preferences.
static void checkAgainstReference(const QString &text, const QByteArray &inCodePage,
                                  bool fitsCodePage)
{
    for (const Encoding preferred : AllEncodings) {
        Encoding used = preferred;
        const QByteArray bytes = File::encodeText(text, preferred, &used);
        QByteArray expected;
        if (used == Encoding::Windows1252) {
            QVERIFY(fitsCodePage);
            expected = inCodePage;
        } else if (used == Encoding::Utf8) {
            expected = text.toUtf8();
        } else if (used == Encoding::Utf8WithBom) {
            expected = Utf8Mark + text.toUtf8();
        } else {
            expected = utf16(text, used == Encoding::Utf16BE);
        }
        QVERIFY2(bytes == expected, qPrintable(QStringLiteral("preferred %1").arg(int(preferred))));
        // Matching the reference is not enough, since the right bytes in a badly chosen encoding
        // could still load as different text.
        QCOMPARE(File::decodeText(bytes).text, text);
        // The code page is given up only when it cannot hold the text.
        if (preferred == Encoding::Windows1252 && used != Encoding::Windows1252)
            QVERIFY(!fitsCodePage || File::decodeText(inCodePage).text != text);
    }
}

void FileTest::unreadableFileIsNeverReplaced_data()
{
    QTest::addColumn<QString>("setup");
    // Holds for root too: a read error that is gone by the time of the vote.
    QTest::newRow("no descriptor left at start") << "no descriptor";
    // As an ordinary user (root reads any file; the case runs as nobody then).
    QTest::newRow("writable but not readable") << "not readable";
}

void FileTest::unreadableFileIsNeverReplaced()
{
    QFETCH(QString, setup);
    if (setup == "not readable" && geteuid() == 0) {
        // The same case again in a copy of this test running as nobody.
        QString reason;
        // The copy has to be one that the other user may run. An empty path means that none could
        // be made, and reason then says why the row is skipped.
        const QString self = TestSupport::executableFor(
            QStringLiteral("nobody"), QCoreApplication::applicationFilePath(), &reason);
        if (self.isEmpty())
            QSKIP(qPrintable("root reads any file, and it cannot run this as nobody: " + reason));
        QProcess child;
        // Naming the function and the row makes the child run this one case. It is not root there,
        // so it passes the condition above and goes on to the real checks.
        child.start(QStringLiteral("runuser"),
                    {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), self,
                     QStringLiteral("unreadableFileIsNeverReplaced:writable but not readable")});
        if (!child.waitForStarted(10000))
            QSKIP("root reads any file, and runuser cannot be started to run this as nobody");
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        // A failing exit without the test's name in the output means that the test never started,
        // which is a matter of the machine and skips the row. With the name present it is a real
        // failure and is caught below.
        if (child.exitCode() != 0 && !output.contains("FileTest"))
            QSKIP(qPrintable("root reads any file, and it cannot run this as nobody: " +
                             QString::fromLocal8Bit(output)));
        QVERIFY2(child.exitCode() == 0, output.constData());
        // A skipped row also ends with exit code 0, so the PASS line is required as proof that the
        // child really ran the case.
        QVERIFY2(output.contains("PASS   : FileTest::unreadableFileIsNeverReplaced("),
                 output.constData());
        return;
    }

    const QString path = dataPath();
    const QString other = dir->filePath("tally2.vote.txt");
    writeBytes(path, TwoLines + "\r\n");
    writeBytes(other, "\"Tamsin Quell\" [2]");
    ScriptedHost host(dir->path());
    File::DataFile tally1(path);
    File::DataFile tally2(other);
    QString text;
    if (setup == "no descriptor") {
        // The shortage covers the first read alone. By the time of the votes the file could be
        // read again, and it must still be left as it was.
        NoDescriptorLeft limit;
        text = loadData(tally1, host);
    } else {
        // Without read permission the load fails, while the owner could still write to the file; a
        // save that looked only at write permission would replace it.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        text = loadData(tally1, host);
    }
    QCOMPARE(text, QString());
    // From here on the object refuses to save, because what it would write is based on empty text
    // and not on the file's real content.
    QVERIFY(tally1.isGuarded());
    QCOMPARE(host.dialogs.size(), 1);
    QVERIFY2(host.last().text.startsWith("Error opening " + path + ", error: "),
             qPrintable(host.last().text));
    QCOMPARE(host.last().title, LoadTitle);

    // The vote counts for the run; the file keeps what it held.
    QCOMPARE(loadData(tally2, host), "\"Tamsin Quell\" [2]");
    // Counting starts from the empty text, so the votes give [1] and then [2], while the file
    // still says [5] for the same name. Each refused save adds one dialog to the single one from
    // the load.
    for (int vote = 1; vote <= 2; ++vote) {
        text = Vote::addVote(text, Orwin, Vote::Direction::For);
        QCOMPARE(text, QStringLiteral("\"Orwin Baskel\" [%1]").arg(vote));
        QVERIFY(!saveData(tally1, text, host));
        QCOMPARE(host.dialogs.size(), 1 + vote);
        QCOMPARE(host.last().text, guardMessage(path));
        QCOMPARE(host.last().title, SaveTitle);
        QCOMPARE(host.last().buttons, Platform::Buttons::Ok);
        // Reading is allowed for a moment so that the bytes can be checked, then taken away again
        // before the next vote.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readBytes(path), TwoLines + "\r\n");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    }
    // The run goes on: the other file saves as before.
    QVERIFY(saveData(tally2, Vote::addVote("\"Tamsin Quell\" [2]", Tamsin, Vote::Direction::For),
                     host));
    QCOMPARE(readBytes(other), "\"Tamsin Quell\" [3]");
    // One failed load and two refused saves make three. The save of the other file has added none.
    QCOMPARE(host.dialogs.size(), 3);
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"tally1.vote.txt", "tally2.vote.txt"}));
}

void FileTest::voteKeepsTheFileAsItsEditorSavedIt_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Vote::Direction>("direction");
    QTest::addColumn<QByteArray>("after");

    // An against vote is counted behind a minus: [3] becomes [3-1], and a new name starts at [-1].
    // A vote for raises the first number.
    const auto For = Vote::Direction::For;
    const auto Against = Vote::Direction::Against;
    const QString zhanna = utf8("\"Жанна Орлова\"");
    const QString jose = utf8("\"José Ruiz\"");
    const QByteArray zhannaUtf8("\"\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0 "
                                "\xd0\x9e\xd1\x80\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xb0\"");

    QTest::newRow("UTF-8 with a mark, vote on the first line")
        << Utf8Mark + TwoLines << Orwin << For
        << Utf8Mark + "\"Orwin Baskel\" [6]\r\n\"Tamsin Quell\" [3]";
    QTest::newRow("UTF-8 with a mark, against vote on the second line")
        << Utf8Mark + TwoLines << Tamsin << Against
        << Utf8Mark + "\"Orwin Baskel\" [5]\r\n\"Tamsin Quell\" [3-1]";
    // The text already ends in a line break and a new name is added after another one, so an empty
    // line stands between them. The expected bytes keep that.
    QTest::newRow("UTF-8 with a mark ending in CR LF, new name beyond the code page")
        << Utf8Mark + TwoLines + "\r\n"
        << zhanna << For << Utf8Mark + TwoLines + "\r\n\r\n" + zhannaUtf8 + " [1]";
    QTest::newRow("UTF-8 with a mark and a name in the code page")
        << Utf8Mark + "\"Jos\xc3\xa9 Ruiz\" [2]" << jose << For
        << Utf8Mark + "\"Jos\xc3\xa9 Ruiz\" [3]";
    QTest::newRow("UTF-8 mark alone")
        << Utf8Mark << Orwin << For << Utf8Mark + "\"Orwin Baskel\" [1]";
    // The same rows are run in both byte orders, with the expected bytes built by the same helper,
    // so the mark and the order have to survive the vote.
    for (const bool big : {false, true}) {
        const char *order = big ? "big" : "little";
        QTest::addRow("UTF-16 %s endian, vote on the first line", order)
            << utf16(TwoLines, big) << Orwin << For
            << utf16("\"Orwin Baskel\" [6]\r\n\"Tamsin Quell\" [3]", big);
        QTest::addRow("UTF-16 %s endian, name beyond the code page", order)
            << utf16(zhanna + " [4]\r\n" + Tamsin + " [1]", big) << zhanna << Against
            << utf16(zhanna + " [4-1]\r\n" + Tamsin + " [1]", big);
        QTest::addRow("UTF-16 %s endian, new name", order)
            << utf16(TwoLines, big) << jose << For << utf16(TwoLines + "\r\n" + jose + " [1]", big);
        QTest::addRow("UTF-16 %s endian mark alone", order)
            << utf16(QString(), big) << Orwin << For << utf16("\"Orwin Baskel\" [1]", big);
    }
    QTest::newRow("code page stays the code page")
        << QByteArray("\"Jos\xe9 Ruiz\" [2]\r\n") + TwoLines << jose << For
        << QByteArray("\"Jos\xe9 Ruiz\" [3]\r\n") + TwoLines;
    // The new name does not fit the code page, so the file changes to UTF-8 without a mark, and
    // the é that was there goes from e9 to c3 a9.
    QTest::newRow("code page, name beyond it makes UTF-8")
        << QByteArray("\"Jos\xe9 Ruiz\" [2]") << zhanna << For
        << QByteArray("\"Jos\xc3\xa9 Ruiz\" [2]\r\n") + zhannaUtf8 + " [1]";
    QTest::newRow("UTF-8 without a mark stays so")
        << zhannaUtf8 + " [1]" << jose << For << zhannaUtf8 + " [1]\r\n\"Jos\xc3\xa9 Ruiz\" [1]";
    // An ASCII file counts as code page text, so the added é is written as the single byte e9 and
    // not as UTF-8.
    QTest::newRow("ASCII file, name in the code page")
        << TwoLines << jose << Against << TwoLines + "\r\n\"Jos\xe9 Ruiz\" [-1]";
}

void FileTest::voteKeepsTheFileAsItsEditorSavedIt()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(Vote::Direction, direction);
    QFETCH(QByteArray, after);
    ScriptedHost host(dir->path());

    // As a run does it, and through the free functions.
    writeBytes(dataPath(), before);
    File::DataFile file(dataPath());
    const QString tally = Vote::addVote(loadData(file, host), name, direction);
    QVERIFY(saveData(file, tally, host));
    QVERIFY2(readBytes(dataPath()) == after, readBytes(dataPath()).toHex(' ').constData());
    // A new DataFile is used so that the text comes from the file as saved, not from what the
    // first object knows.
    QCOMPARE(loadData(File::DataFile(dataPath()), host), tally);

    // The first pass has changed the file, so the starting bytes are put back before the free
    // functions cast the same vote.
    writeBytes(dataPath(), before);
    QVERIFY(
        saveTextFile(Vote::addVote(loadFile(dataPath(), host), name, direction), dataPath(), host));
    QVERIFY2(readBytes(dataPath()) == after, readBytes(dataPath()).toHex(' ').constData());
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::startEmptyOverwritesTheFileInItsEncoding_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray line("\"Orwin Baskel\" [1]");
    QTest::newRow("no file") << "" << QByteArray() << line;
    QTest::newRow("code page file") << "" << QByteArray("\"Jos\xe9\" [9]") << line;
    QTest::newRow("UTF-8 with a mark") << "" << Utf8Mark + "\"Jos\xc3\xa9\" [9]" << Utf8Mark + line;
    // The old line is dropped but the mark and the byte order remain, so the new line is expected
    // in big endian UTF-16.
    QTest::newRow("UTF-16 big endian") << "" << utf16("\"A\" [9]", true) << utf16(line, true);
    // The old encoding cannot be learned here, so the new line is written as plain bytes without a
    // mark, although the file was UTF-16.
    QTest::newRow("file that cannot be read")
        << "no descriptor" << utf16("\"A\" [9]", false) << line;
}

void FileTest::startEmptyOverwritesTheFileInItsEncoding()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        writeBytes(dataPath(), before);
    ScriptedHost host(dir->path());
    File::DataFile file(dataPath());
    if (setup == "no descriptor") {
        NoDescriptorLeft limit;
        file.startEmpty();
    } else {
        file.startEmpty();
    }
    // Starting empty gives up the old content on purpose, so even a file that cannot be read
    // leaves the object unguarded. That is the difference from loadData, which guards it in the
    // same situation.
    QVERIFY(!file.isGuarded());
    // The vote is added to empty text, so the [9] of the old file must not appear in the result.
    QVERIFY(saveData(file, Vote::addVote(QString(), Orwin, Vote::Direction::For), host));
    QVERIFY2(readBytes(dataPath()) == after, readBytes(dataPath()).toHex(' ').constData());
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::saveReplacesTheFileNotItsLinkNorItsMode_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("owner-only mode kept") << "mode";
    QTest::newRow("link kept, the file it names replaced") << "link";
    QTest::newRow("link at the staging name not followed") << "staging link";
}

void FileTest::saveReplacesTheFileNotItsLinkNorItsMode()
{
    QFETCH(QString, setup);
    const QString path = dataPath();
    QString real = path;
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
    if (setup == "link") {
        QVERIFY(QDir(dir->path()).mkdir("real"));
        real = dir->filePath("real/tally.txt");
        writeBytes(real, "\"A\" [1]");
        // The link lies in one folder and its file in another. The save has to replace the file
        // where it really is and leave the link standing.
        QVERIFY(QFile::link(real, path));
    } else if (setup == "staging link") {
        writeBytes(path, "\"A\" [1]");
        writeBytes(dir->filePath("mine.txt"), "kept");
        // A link to a user's file stands where the save wants its staging file. Opening that name
        // and writing would change mine.txt instead.
        QVERIFY(QFile::link(dir->filePath("mine.txt"), File::stagingPath(path)));
    } else {
        writeBytes(path, "\"A\" [1]");
        QVERIFY(QFile::setPermissions(path, mode));
    }
    ScriptedHost host(dir->path());
    File::DataFile file(path);
    QVERIFY(
        saveData(file, Vote::addVote(loadData(file, host), "\"A\"", Vote::Direction::For), host));
    // real is the link's target in the link row and the data path itself in the others, so one
    // check covers all three.
    QCOMPARE(readBytes(real), "\"A\" [2]");
    if (setup == "link") {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QDir(dir->filePath("real"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"tally.txt"});
    } else if (setup == "staging link") {
        QCOMPARE(readBytes(dir->filePath("mine.txt")), "kept");
        // The link at the staging name is gone after the save, and only the user's file and the
        // data file remain.
        QCOMPARE(
            QDir(dir->path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"mine.txt", "tally1.vote.txt"}));
    } else {
        // Qt reports the current user's rights next to the owner's. They are masked out so that
        // the comparison is with the owner-only mode alone, and any group or other right would
        // show.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser), mode);
    }
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::removeSaveLeftoversRemovesOnlyTheProgramsFiles_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("removed");

    const QString staged = ".tally1.vote.txt" + File::SavingSuffix;
    QTest::newRow("saves of all three files cut short")
        << "leftovers"
        << QStringList{staged, ".tally2.vote.txt" + File::SavingSuffix,
                       ".signers.vote.txt" + File::SavingSuffix};
    QTest::newRow("nothing left over") << "none" << QStringList{};
    QTest::newRow("folder of that name kept") << "folder" << QStringList{};
    QTest::newRow("link of that name kept, and the file it names") << "link" << QStringList{};
    QTest::newRow("pipe of that name kept") << "pipe" << QStringList{};
    QTest::newRow("names that only look alike kept") << "lookalikes" << QStringList{};
}

void FileTest::removeSaveLeftoversRemovesOnlyTheProgramsFiles()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, removed);
    const QString staged = File::stagingPath(dataPath());
    // The user's own files, whatever they look like.
    writeBytes(dataPath(), TwoLines);
    writeBytes(dataPath() + ".backup", TwoLines);
    writeBytes(dataPath() + ".AbC123", TwoLines);
    writeBytes(dir->filePath(".hidden"), "mine");
    if (setup == "leftovers") {
        writeBytes(staged, TwoLines);
        // The three leftovers differ in content: one whole, one cut off in a name and one empty.
        // Removal must not depend on what they hold.
        writeBytes(File::stagingPath(dir->filePath("tally2.vote.txt")), "\"Tams");
        writeBytes(File::stagingPath(dir->filePath("signers.vote.txt")), "");
    } else if (setup == "folder") {
        QVERIFY(QDir().mkdir(staged));
        // The file inside makes the folder a full one, so the snapshot would also show the loss of
        // its content.
        writeBytes(staged + "/tally1.vote.txt", TwoLines);
    } else if (setup == "link") {
        // The link names the data file itself, so following it while cleaning up would cost the
        // user the tally.
        QVERIFY(QFile::link(dataPath(), staged));
    } else if (setup == "pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(staged).constData(), 0600), 0);
    } else if (setup == "lookalikes") {
        // Each name misses the staging form in one way: no leading dot, no file name, something
        // after the suffix, or capital letters in it. None of them may be removed.
        writeBytes(dir->filePath("tally1.vote.txt" + File::SavingSuffix), "");
        writeBytes(dir->filePath(File::SavingSuffix), "");
        writeBytes(staged + ".bak", "");
        writeBytes(dir->filePath(".tally1.vote.txt.Ballotine-Saving"), "");
        // A user's own file that happens to end like a staging name.
        writeBytes(dir->filePath(".essay" + File::SavingSuffix), "my essay");
        // The cleanup covers the given folder and not the folders in it, so a proper staging name
        // one level down has to stay.
        QVERIFY(QDir(dir->path()).mkdir("inner"));
        writeBytes(File::stagingPath(dir->filePath("inner/tally1.vote.txt")), "");
    }
    QMap<QString, QByteArray> expected = snapshot(dir->path());
    // remove returns 1 only if the entry was in the snapshot, so a row naming a file that the
    // setup never made fails here instead of passing by accident.
    for (const QString &name : removed)
        QVERIFY2(expected.remove(name) == 1, qPrintable(name));

    File::removeSaveLeftovers(dir->path());
    QCOMPARE(snapshot(dir->path()), expected);
    File::removeSaveLeftovers(dir->path()); // nothing more to do, and no harm
    QCOMPARE(snapshot(dir->path()), expected);
}

void FileTest::stagingNameThatCannotBeUsedNeverBlocksASave_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("a folder left at the staging name") << "folder";
    QTest::newRow("a full folder left at the staging name") << "full folder";
    QTest::newRow("a pipe left at the staging name") << "pipe";
}

void FileTest::stagingNameThatCannotBeUsedNeverBlocksASave()
{
    QFETCH(QString, setup);
    const QString staged = File::stagingPath(dataPath());
    writeBytes(dataPath(), "\"Ana\" [1]");
    if (setup == "pipe") {
        // Opening a pipe for writing can wait for a reader that never comes, so a save has to get
        // round this name and not write to it.
        QCOMPARE(mkfifo(QFile::encodeName(staged).constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(staged));
        if (setup == "full folder")
            writeBytes(staged + "/mine.txt", "mine");
    }
    ScriptedHost host(dir->path());
    File::DataFile file(dataPath());
    const QString text = loadData(file, host);
    // The text is repeated one, two and three times, so each save has its own expected content and
    // one that did nothing would be noticed. Several saves also show that the obstacle does not
    // matter just once.
    for (int save = 1; save <= 3; ++save) {
        QVERIFY(
            saveData(file, Vote::addVote(text, Orwin, Vote::Direction::For).repeated(save), host));
        QCOMPARE(readBytes(dataPath()),
                 Vote::addVote(text, Orwin, Vote::Direction::For).repeated(save).toLatin1());
    }
    QCOMPARE(host.texts(), QStringList());
    // What was in the way stays, and nothing else is left behind.
    QVERIFY(QFileInfo(staged).exists());
    // The staging name is cut down to its last part and sorts first because of its dot. The extra
    // brackets keep the commas of the list from being read as arguments of the macro.
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{staged.section(u'/', -1), "tally1.vote.txt"}));
}

void FileTest::appendOnlyFolderGivesTheTrueReasonEveryTime()
{
    writeBytes(dataPath(), "\"Ana\" [1]");
    // In such a folder files can be made but not renamed or removed, so a staged copy cannot take
    // the place of the old file. A missing chattr also gives a value other than 0 and skips the
    // test.
    if (QProcess::execute("chattr", {"+a", dir->path()}) != 0)
        QSKIP("the append-only attribute needs root and a file system that has it");
    // The attribute must be taken off again or cleanup could not delete the folder; the guard does
    // this on early returns too.
    const auto undo = qScopeGuard([this] { QProcess::execute("chattr", {"-a", dir->path()}); });
    ScriptedHost host(dir->path());
    File::DataFile file(dataPath());
    const QString text = loadData(file, host);
    for (int save = 0; save < 3; ++save)
        QVERIFY(!saveData(file, Vote::addVote(text, Orwin, Vote::Direction::For), host));
    QCOMPARE(host.dialogs.size(), 3);
    // All three messages are compared, since a staging file left by the first failure could
    // otherwise change the reason given for the later ones.
    for (const ScriptedHost::Dialog &dialog : std::as_const(host.dialogs))
        QCOMPARE(dialog.text, "Error opening " + dataPath() + ", error: " + systemReason(EPERM) +
                                  ": the folder is marked append-only, so no file can be saved "
                                  "in it");
    QCOMPARE(readBytes(dataPath()), QByteArray("\"Ana\" [1]"));
    // The folder lets no file go: one staging file at most, however many
    // saves failed.
    const QStringList left =
        QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter("saving");
    QVERIFY2(left.size() <= 1, qPrintable(left.join(u' ')));
}

void FileTest::newDataFileIsForItsUserOnly()
{
    ScriptedHost host(dir->path());
    File::DataFile file(dataPath());
    QVERIFY(saveData(file, Orwin + " [1]", host));
    // With the owner's rights taken out, only the current user's reading and writing may remain.
    // Any right for the group or for others would make the values differ.
    QCOMPARE(QFileInfo(dataPath()).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner),
             QFile::ReadUser | QFile::WriteUser);
}

void FileTest::saveNeverWritesThroughALinkItDidNotRead_data()
{
    QTest::addColumn<QString>("atRead"); // what the name is when the run reads it
    QTest::addColumn<QString>("atSave"); // what stands there at the save
    QTest::addColumn<QString>("reason");
    // The columns describe the name at two moments. A link is acceptable only if it already stood
    // there when the file was read and still is the same one; the reason differs for a link owned
    // by someone else.
    const QString planted = "It is a link that was put there after the run read its files, so "
                            "it was left alone";
    QTest::newRow("link planted where there was no file") << "nothing"
                                                          << "link" << planted;
    QTest::newRow("link planted in place of the file") << "file"
                                                       << "link" << planted;
    QTest::newRow("link swapped for another") << "link"
                                              << "link" << planted;
    QTest::newRow("another user's link, there from the start")
        << "foreign link"
        << "same link"
        << "It is a link that belongs to another user, so it was left alone";
}

void FileTest::saveNeverWritesThroughALinkItDidNotRead()
{
    QFETCH(QString, atRead);
    QFETCH(QString, atSave);
    QFETCH(QString, reason);
    const QString path = dataPath();
    const QString victim = dir->filePath("victim.txt");
    writeBytes(victim, "private");
    if (atRead == "file") {
        writeBytes(path, "\"A\" [1]");
    } else if (atRead != "nothing") {
        writeBytes(dir->filePath("mine.txt"), "\"A\" [1]");
        // The ordinary link names the user's own file, and the swap below then points it at the
        // victim. The foreign link names the victim from the start and is not swapped.
        QVERIFY(QFile::link(atRead == "link" ? dir->filePath("mine.txt") : victim, path));
        if (atRead == "foreign link") {
            // The rule holds for root too, but only root can give a link away.
            if (::lchown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                QSKIP("only root can make a link that belongs to another user");
        }
    }
    // The file is opened through a DataFolder here and takes the place of a host with dialogs, so
    // the refusals come back as Failure values that can be checked directly.
    File::DataFolder folder;
    QCOMPARE(folder.open(dir->path(), File::DataFolder::Lock::None).value,
             File::DataFolder::Outcome::Opened);
    File::DataFile file(folder, "tally1.vote.txt");
    // The read has to succeed in every row, through a link too, so that the later refusal comes
    // from the save and not from a guard.
    QVERIFY(!file.read().failed());
    if (atSave == "link") {
        // Removing a link deletes the link and not its target. Where nothing stood at the path the
        // call has no effect, so its result is not checked.
        QFile::remove(path);
        QVERIFY(QFile::link(victim, path));
    }
    // Every save is refused and says why; the file the link names keeps its
    // content and the link stays as it is.
    for (int save = 0; save < 2; ++save) {
        // The refusal is repeated to show that a failed save does not make the object accept the
        // link the next time.
        const File::Failure failed = file.write("\"Orwin Baskel\" [1]");
        QCOMPARE(failed.reason, reason);
        QCOMPARE(failed.file, path);
    }
    QCOMPARE(readBytes(victim), "private");
    QCOMPARE(QFileInfo(path).symLinkTarget(), victim);
    // mine.txt exists only in the rows that began with a link. In every row the list also shows
    // that no staging file was left by the two refused saves.
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             atRead == "nothing" || atRead == "file"
                 ? QStringList({"tally1.vote.txt", "victim.txt"})
                 : QStringList({"mine.txt", "tally1.vote.txt", "victim.txt"}));
}

void FileTest::saveKeepsTheFilesGroupWhereTheUserMay()
{
    // A group other than the user's own that the user may give a file:
    // any for root, else one the user is a member of.
    gid_t group = 65534;
    if (::geteuid() != 0) {
        gid_t groups[256];
        // If the call fails it returns -1, the loop does not run and the test is skipped.
        // Otherwise the loop stops at the first group that differs from the user's own.
        const int count = ::getgroups(256, groups);
        group = ::getegid();
        for (int k = 0; k < count && group == ::getegid(); ++k)
            group = groups[k];
        if (group == ::getegid())
            QSKIP("the user belongs to no group but its own");
    }
    const QByteArray native = QFile::encodeName(dataPath());
    writeBytes(dataPath(), "\"A\" [1]");
    // An owner of -1 leaves the owner unchanged and sets just the group. A user who is not root
    // may do this for a group it belongs to.
    QVERIFY(::chown(native.constData(), uid_t(-1), group) == 0);
    QVERIFY(::chmod(native.constData(), 0660) == 0);
    File::DataFile file(dataPath());
    const File::Result<QString> read = file.read();
    QVERIFY(!read.failed());
    const QString text = read.value;
    // The result of write counts as true when the save failed, so the negation here asks for
    // success.
    QVERIFY(!file.write(Vote::addVote(text, "\"A\"", Vote::Direction::For)));
    QCOMPARE(readBytes(dataPath()), "\"A\" [2]");
    struct stat st {};
    QVERIFY(::stat(native.constData(), &st) == 0);
    // A save that puts a new file in place of the old would give it the user's own group unless
    // the old group is set again, and members of that group would lose access.
    QCOMPARE(st.st_gid, group);
    // The mask keeps the permission and special bits and drops the file type that st_mode also
    // holds.
    QCOMPARE(st.st_mode & 07777, mode_t(0660));
}

// This variant makes a QCoreApplication and needs no display, while still providing the
// application's path that one test uses to start a copy of itself.
QTEST_GUILESS_MAIN(FileTest)
#include "tst_file.moc"
