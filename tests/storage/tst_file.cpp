#include "storage/file.h"
#include "tests/support/scripted_host.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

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

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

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
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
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

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The process can create no file larger than `bytes` while this lives; a
// full disk as far as the program can tell, and root is bound by it too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// No new file descriptor can be had while this lives.
class NoDescriptorLeft {
public:
    NoDescriptorLeft()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &saved); }

private:
    rlimit saved{};
};

} // namespace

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

private:
    QTemporaryDir *dir = nullptr;
    QString dataPath() const { return dir->filePath(QStringLiteral("tally1.vote.txt")); }
};

void FileTest::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
}

void FileTest::cleanup()
{
    delete dir;
    dir = nullptr;
}

void FileTest::joinPathPutsOneSeparator_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("path");

#ifdef Q_OS_WIN
    QTest::newRow("directory gets a backslash") << "C:\\Vote"
                                                << "tally1.vote.txt"
                                                << "C:\\Vote\\tally1.vote.txt";
    QTest::newRow("bare drive takes the name directly") << "C:"
                                                        << "tally1.vote.txt"
                                                        << "C:tally1.vote.txt";
    QTest::newRow("drive root gets a second backslash") << "C:\\"
                                                        << "tally1.vote.txt"
                                                        << "C:\\\\tally1.vote.txt";
#else
    QTest::newRow("directory gets a slash") << "/srv/vote"
                                            << "tally1.vote.txt"
                                            << "/srv/vote/tally1.vote.txt";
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
#endif
}

void FileTest::joinPathPutsOneSeparator()
{
    QFETCH(QString, directory);
    QFETCH(QString, fileName);
    QFETCH(QString, path);
    QCOMPARE(File::JoinPath(directory, fileName), path);
}

void FileTest::loadReadsTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero bytes") << QByteArray() << QString();
    QTest::newRow("tally lines with CR LF")
        << QByteArray("\"Ana\" 3 1\r\n\"Bo\" 2 0\r\n") << "\"Ana\" 3 1\r\n\"Bo\" 2 0\r\n";
    QTest::newRow("earlier file in the code page")
        << QByteArray("\"Jos\xe9\" 1\r\n\x80 \x9f") << utf8("\"José\" 1\r\n€ Ÿ");
    QTest::newRow("unassigned code page bytes")
        << QByteArray("\x81\x8d\x8f\x90\x9d")
        << QString(QChar(0x81)) + QChar(0x8d) + QChar(0x8f) + QChar(0x90) + QChar(0x9d);
    QTest::newRow("NUL bytes") << QByteArray("a\0b\0\0", 5)
                               << QString::fromLatin1(QByteArray("a\0b\0\0", 5));
    QTest::newRow("UTF-8 beyond the code page")
        << QByteArray("\"\xd0\x96\xd0\xb0\xd0\xbd\" 2\r\n") << utf8("\"Жан\" 2\r\n");
    QTest::newRow("UTF-8 within the code page")
        << QByteArray("\"Jos\xc3\xa9\" 1") << utf8("\"José\" 1");
    QTest::newRow("UTF-8 byte order mark kept")
        << QByteArray("\xef\xbb\xbf\"A\" 1") << QString(QChar(0xfeff)) + "\"A\" 1";
    QTest::newRow("broken UTF-8 is the code page") << QByteArray("\xc3\x28 \xe9") << utf8("Ã( é");
    QTest::newRow("overlong UTF-8 is the code page") << QByteArray("\xc0\x80") << utf8("À€");
    QTest::newRow("CR without LF and LF without CR") << QByteArray("a\rb\nc") << "a\rb\nc";
}

void FileTest::loadReadsTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    writeBytes(dataPath(), bytes);
    ScriptedHost host(dir->path());
    QCOMPARE(File::LoadFile(dataPath(), host), text);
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
    QTest::newRow("link to nothing") << "dangling link";
}

void FileTest::loadFindsNoFile()
{
    QFETCH(QString, setup);
    QString path = dataPath();
    if (setup == "directory") {
        QVERIFY(QDir(dir->path()).mkdir("tally1.vote.txt"));
    } else if (setup == "through file") {
        writeBytes(dataPath(), "old");
        path = dataPath() + "/tally1.vote.txt";
    } else if (setup == "empty") {
        path.clear();
    } else if (setup == "pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == "dangling link") {
        QVERIFY(QFile::link(dir->filePath("gone"), path));
    }
    ScriptedHost host(dir->path());
    QCOMPARE(File::LoadFile(path, host), QString());
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::loadFailureShowsTheLoadMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    // A file that exists and cannot be read, even by root.
    QTest::newRow("reading fails") << "unreadable" << systemReason(EIO);
    QTest::newRow("opening fails") << "no descriptor" << systemReason(EMFILE);
}

void FileTest::loadFailureShowsTheLoadMessage()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    ScriptedHost host(dir->path());
    QString path;
    QString text = QStringLiteral("unchanged");
    if (setup == "unreadable") {
        // Reading a process's memory from address 0 always fails.
        path = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(path).isFile())
            QSKIP("/proc is not mounted here");
        text = File::LoadFile(path, host);
    } else {
        path = dataPath();
        writeBytes(path, "\"Ana\" 1\r\n");
        NoDescriptorLeft limit;
        text = File::LoadFile(path, host);
    }
    QCOMPARE(text, QString());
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
    QByteArray binary(3 * 1024 * 1024, '\0');
    QRandomGenerator random(20240611);
    for (char &c : binary)
        c = char(random.bounded(256));
    QTest::newRow("megabytes of binary data") << binary;
    QTest::newRow("megabytes of UTF-8")
        << QByteArray("\"\xd0\x96\xc3\xa9\xe2\x82\xac\" 1\r\n").repeated(200000);
}

void FileTest::loadThenSaveIsByteIdentical()
{
    QFETCH(QByteArray, bytes);
    writeBytes(dataPath(), bytes);
    ScriptedHost host(dir->path());
    const QString text = File::LoadFile(dataPath(), host);
    QVERIFY(File::SaveTextFile(text, dataPath(), host));
    QVERIFY(readBytes(dataPath()) == bytes);
    QCOMPARE(host.texts(), QStringList());
}

void FileTest::saveWritesTheTextSoItLoadsBack_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("before"); // null when there is no file yet
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    const QString tally = QStringLiteral("tally1.vote.txt");
    QTest::newRow("empty text makes zero bytes")
        << tally << QByteArray() << QString() << QByteArray("");
    QTest::newRow("no CR LF added")
        << tally << QByteArray() << "\"A\" 1\r\n\"B\" 2" << QByteArray("\"A\" 1\r\n\"B\" 2");
    QTest::newRow("code page one byte each")
        << tally << QByteArray() << utf8("\"José\" 1 €") << QByteArray("\"Jos\xe9\" 1 \x80");
    QTest::newRow("name beyond the code page makes UTF-8")
        << tally << QByteArray() << utf8("\"José\" 1\r\n\"Жанна\" 1")
        << QByteArray("\"Jos\xc3\xa9\" 1\r\n\"\xd0\x96\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xb0\" 1");
    QTest::newRow("code page bytes that would read as UTF-8 make UTF-8")
        << tally << QByteArray() << utf8("\"Ã©\" 1") << QByteArray("\"\xc3\x83\xc2\xa9\" 1");
    QTest::newRow("NUL kept") << tally << QByteArray() << QString::fromLatin1("a\0b", 3)
                              << QByteArray("a\0b", 3);
    QTest::newRow("replaces a longer file")
        << tally << QByteArray(5000, 'x') << "\"A\" 1" << QByteArray("\"A\" 1");
    QTest::newRow("UTF-8 file stays UTF-8")
        << tally << QByteArray("\"Jos\xc3\xa9\" 1\r\n") << utf8("\"José\" 1\r\n\"Ana\" 1")
        << QByteArray("\"Jos\xc3\xa9\" 1\r\n\"Ana\" 1");
    QTest::newRow("code page file stays in the code page")
        << tally << QByteArray("\"Jos\xe9\" 1\r\n") << utf8("\"José\" 2")
        << QByteArray("\"Jos\xe9\" 2");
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
    const QString path = File::JoinPath(dir->path(), fileName);
    if (!before.isNull())
        writeBytes(path, before);
    ScriptedHost host(dir->path());
    QVERIFY(File::SaveTextFile(text, path, host));
    QVERIFY(readBytes(path) == bytes);
    QCOMPARE(File::LoadFile(path, host), text);
    QCOMPARE(host.texts(), QStringList());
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
    QTest::newRow("directory at the path")
        << "directory" << QStringLiteral("Filename refers to a directory");
    QTest::newRow("pipe at the path") << "pipe" << QStringLiteral("Not a regular file");
    QTest::newRow("over-long name") << "long name" << systemReason(ENAMETOOLONG);
    QTest::newRow("empty path") << "empty" << QStringLiteral("No file name specified");
    QTest::newRow("disk full when flushing") << "full at flush" << systemReason(EFBIG);
    QTest::newRow("disk full when writing") << "full at write" << systemReason(EFBIG);
}

void FileTest::saveFailureKeepsTheDiskAsItWasAndShowsTheSaveMessage()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);

    QString path = dataPath();
    QString text = QStringLiteral("\"Ana\" 2 0\r\n\"Bo\" 1 0\r\n");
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
        path = dir->filePath(QString(300, QLatin1Char('t')));
    } else if (setup == "empty") {
        path.clear();
    } else {
        writeBytes(dataPath(), "\"Ana\" 1 0\r\n");
        // Small enough to sit in Qt's write buffer until the flush, or large
        // enough to be written at once.
        text = text.repeated(setup == "full at flush" ? 20 : 20000);
    }
    const QMap<QString, QByteArray> disk = snapshot(dir->path());

    ScriptedHost host(dir->path());
    bool saved = true;
    if (setup.startsWith("full")) {
        FileSizeLimit limit(64);
        saved = File::SaveTextFile(text, path, host);
    } else {
        saved = File::SaveTextFile(text, path, host);
    }
    QVERIFY(!saved);
    QCOMPARE(host.dialogs.size(), 1);
    QCOMPARE(host.last().text, "Error opening " + path + ", error: " + reason);
    QCOMPARE(host.last().title, SaveTitle);
    QCOMPARE(host.last().buttons, Platform::Buttons::Ok);
    QCOMPARE(snapshot(dir->path()), disk);
}

// Whatever bytes a file holds, saving its text again writes the same bytes.
void FileTest::everyTwoByteFileDecodesAndEncodesBack()
{
    int failures = 0;
    for (int pair = 0; pair < 0x10000; ++pair) {
        const QByteArray bytes{char(pair >> 8), char(pair & 0xff)};
        const File::DecodedText decoded = File::decodeText(bytes);
        if (File::encodeText(decoded.text, decoded.encoding) != bytes && ++failures <= 5)
            qWarning("bytes %s do not come back", bytes.toHex().constData());
    }
    QCOMPARE(failures, 0);
}

// Whatever character is typed, it reads back from the file unchanged.
void FileTest::everyCharacterSurvivesEncoding()
{
    int failures = 0;
    for (char32_t c = 1; c <= 0x10ffff; c += (c < 0x10000 ? 1 : 0xfff)) {
        if (c >= 0xd800 && c < 0xe000)
            continue;
        const QString text = "x" + QString::fromUcs4(&c, 1) + "y";
        for (Encoding preferred : {Encoding::Windows1252, Encoding::Utf8}) {
            if (File::decodeText(File::encodeText(text, preferred)).text != text && ++failures <= 5)
                qWarning("U+%04X does not come back", unsigned(c));
        }
    }
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(FileTest)
#include "tst_file.moc"
