#include "stations/stations.h"

#include "ledger/vote.h"
#include "platform/instance_lock.h"
#include "storage/file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Stations {

namespace {

const QString Tally1Name = QStringLiteral("tally1.vote.txt");
const QString Tally2Name = QStringLiteral("tally2.vote.txt");
const QString SignersName = QStringLiteral("signers.vote.txt");
const QString MergingSuffix = QStringLiteral(".ballotine-merging-");

constexpr qint64 kMax = std::numeric_limits<qint32>::max();
constexpr qint64 kMin = std::numeric_limits<qint32>::min();

QString tr(const char *text)
{
    return QCoreApplication::translate("Stations", text);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString stationList(const QStringList &stations)
{
    return stations.join(QStringLiteral(", "));
}

// The stations whose tally holds the name, for a message; looked for only
// then, so that a merge keeps no list per name.
QStringList stationsWith(const QList<StationTally> &tallies, const QString &key)
{
    QStringList stations;
    for (const StationTally &station : tallies) {
        for (const Vote::Span span : Vote::ListLines(station.tally).spans) {
            const QStringView line = QStringView(station.tally).sliced(span.begin, span.length);
            const QString name = Vote::NormaliseName(Vote::LineName(line).toString());
            if (name == key || (key != Vote::AbstentionMarker && name != Vote::AbstentionMarker &&
                                Vote::SameName(name, key))) {
                stations << station.station;
                break;
            }
        }
    }
    return stations;
}

struct Entry {
    QString key;
    qint64 forCount = 0;
    qint64 againstCount = 0;
    bool seen = false;
};

QString lineOf(const Entry &entry)
{
    QString line = entry.key + QStringLiteral(" [");
    if (entry.forCount != 0)
        line += QString::number(entry.forCount);
    if (entry.againstCount != 0)
        line += QString::number(entry.againstCount);
    line += u']';
    return line;
}

// Adds one station's line to its entry; false when a sum leaves the range.
bool add(Entry &entry, const Vote::TallyLine &counts)
{
    entry.seen = true;
    entry.forCount += counts.forCount;
    entry.againstCount += counts.againstCount;
    return entry.forCount <= kMax && entry.forCount >= kMin && entry.againstCount <= kMax &&
           entry.againstCount >= kMin;
}

struct ReadFile {
    enum State { Missing, Read, Failed } state = Missing;
    QString text;
    QString reason;
};

// A name that is there but is no plain file (a folder, a pipe, a link to
// nothing) cannot be read as data: refused rather than taken as no votes.
ReadFile readDataFile(const QString &path)
{
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        return errno == ENOENT ? ReadFile{} : ReadFile{ReadFile::Failed, {}, systemReason(errno)};
    const QFileInfo info(path);
    if (!info.isFile())
        return {ReadFile::Failed, {}, tr("it is not a plain file")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {ReadFile::Failed, {}, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ReadFile::Failed, {}, file.errorString()};
    return {ReadFile::Read, File::decodeText(bytes).text, {}};
}

bool inUse(const QString &folder)
{
    return Platform::InstanceLock::probe(folder) == Platform::InstanceLock::Outcome::HeldElsewhere;
}

QString inUseMessage(const QString &folder)
{
    return tr("The station folder %1 is in use by a running copy of Ballotine; close that copy "
              "first.")
        .arg(folder);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// Creates the file anew, writes it and syncs it; 0 or the error.
int writeFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(native(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int syncFolder(const QString &path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Removes a staging folder: the three files a merge writes, then the folder;
// anything else in it keeps it.
void removeStaging(const QString &path)
{
    for (const QString &name : {Tally1Name, Tally2Name, SignersName})
        ::unlink(native(File::JoinPath(path, name)).constData());
    ::rmdir(native(path).constData());
}

// Staging folders of merges into the same folder that were killed. A merge
// holds the lock of its staging folder while it works, so one whose lock can
// be taken is a leftover; it is removed while that lock is held.
void removeLeftovers(const QString &into)
{
    const QFileInfo target(into);
    const QString prefix = QLatin1Char('.') + target.fileName() + MergingSuffix;
    const QDir parent = target.absoluteDir();
    const QStringList names =
        parent.entryList({prefix + QLatin1Char('*')},
                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (name.size() != prefix.size() + 6)
            continue;
        const QString path = parent.filePath(name);
        Platform::InstanceLock lock(path);
        if (lock.tryAcquire() == Platform::InstanceLock::Outcome::Acquired)
            removeStaging(path);
    }
}

QString filledMessage(const QString &into)
{
    return tr("The folder %1 is not empty; a merge needs a new or an empty folder, so that no "
              "vote is counted twice.")
        .arg(into);
}

// Checks the new folder before anything is read or written.
bool checkTarget(const QString &into, const QStringList &stationPaths, QStringList *problems)
{
    const QFileInfo target(into);
    if (target.exists() || target.isSymLink()) {
        if (!target.isDir() || target.isSymLink()) {
            *problems << tr("%1 exists and is not a folder.").arg(into);
            return false;
        }
        if (!QDir(into).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot)) {
            *problems << filledMessage(into);
            return false;
        }
    }
    const QFileInfo parent(target.absolutePath());
    if (!parent.isDir()) {
        *problems << tr("The folder %1 that is to hold %2 does not exist.")
                         .arg(QDir::toNativeSeparators(target.absolutePath()), into);
        return false;
    }
    // The hidden staging folder is made beside the new one: never in a
    // station's folder, which the merge must leave as it is.
    const QString parentPath = parent.canonicalFilePath();
    const QString targetPath = target.exists() ? target.canonicalFilePath() : QString();
    for (qsizetype i = 0; i < stationPaths.size(); ++i) {
        if (stationPaths[i] == parentPath || stationPaths[i] == targetPath) {
            *problems << tr("The merged folder %1 cannot be made in the station folder %2.")
                             .arg(into, stationPaths[i]);
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<QString> MergeTallies(const QList<StationTally> &tallies, const QString &process,
                                    QString *error)
{
    QList<Entry> entries;
    // One entry for all spellings the ledger takes as one name.
    // The entry of each name by the hash of its key form; the few names whose
    // hash another name has already taken by their key form itself. No
    // string is kept per name beyond the entry's own.
    QHash<size_t, qsizetype> byHash;
    QHash<QString, qsizetype> byForm;
    Entry abstention{Vote::AbstentionMarker, 0, 0, {}};
    std::vector<Vote::RankedLines> lines;
    qsizetype most = 0; // at least as many names as the longest tally has
    for (const StationTally &station : tallies) {
        lines.push_back(Vote::ListLines(station.tally));
        most = std::max(most, qsizetype(lines.back().spans.size()));
    }
    entries.reserve(most);
    byHash.reserve(most);

    for (std::size_t k = 0; k < std::size_t(tallies.size()); ++k) {
        const StationTally &station = tallies[qsizetype(k)];
        for (const Vote::Span span : std::exchange(lines[k], {}).spans) {
            const QStringView line = QStringView(station.tally).sliced(span.begin, span.length);
            const Vote::TallyLine counts = Vote::ReadLine(line);
            const QString key = Vote::NormaliseName(line.first(counts.name.length).toString());
            if (!counts.inRange) {
                if (error)
                    *error = tr("A count of %1 in %2 of the station %3 lies outside the 32-bit "
                                "range.")
                                 .arg(key, process, station.station);
                return std::nullopt;
            }
            Entry *entry = nullptr;
            if (key == Vote::AbstentionMarker) {
                entry = &abstention;
            } else {
                const QString form = Vote::NameKey(key);
                const auto known = byHash.constFind(qHash(form));
                qsizetype at = entries.size();
                if (known == byHash.constEnd())
                    byHash.insert(qHash(form), at);
                else if (Vote::SameName(entries[*known].key, key))
                    at = *known;
                else if (const auto other = byForm.constFind(form); other != byForm.constEnd())
                    at = *other;
                else
                    byForm.insert(form, at);
                if (at == entries.size())
                    entries.append(Entry{key, 0, 0, false});
                entry = &entries[at];
            }
            if (!add(*entry, counts)) {
                if (error)
                    *error = tr("The votes for %1 in %2 would pass the 32-bit limit of %3 when "
                                "added up over the stations %4.")
                                 .arg(entry->key, process, QString::number(kMax),
                                      stationList(stationsWith(tallies, entry->key)));
                return std::nullopt;
            }
        }
    }
    if (abstention.seen)
        entries.append(abstention);

    QString merged;
    for (const Entry &entry : std::as_const(entries)) {
        if (!merged.isEmpty())
            merged += QStringLiteral("\r\n");
        merged += lineOf(entry);
    }
    return merged;
}

QString MergeSigners(const QStringList &signerLists)
{
    QString merged;
    for (const QString &list : signerLists) {
        for (const QStringView line : QStringView(list).tokenize(u"\r\n")) {
            if (line.isEmpty())
                continue;
            if (!merged.isEmpty())
                merged += QStringLiteral("\r\n");
            merged += line;
        }
    }
    return merged;
}

std::optional<Station> ReadStation(const QString &folder, QString *error)
{
    const auto refuse = [error](const QString &message) -> std::optional<Station> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const QFileInfo info(folder);
    if (!info.exists())
        return refuse(tr("The station folder %1 does not exist.").arg(folder));
    if (!info.isDir())
        return refuse(tr("The station folder %1 is not a folder.").arg(folder));
    QString reason;
    const auto lock = Platform::InstanceLock::probe(folder, &reason);
    if (lock == Platform::InstanceLock::Outcome::HeldElsewhere)
        return refuse(inUseMessage(folder));
    if (lock == Platform::InstanceLock::Outcome::Unavailable)
        return refuse(tr("The station folder %1 cannot be read: %2").arg(folder, reason));

    Station station;
    station.folder = folder;
    bool anyFile = false;
    for (const auto &[name, text] :
         {std::pair{Tally1Name, &station.tally1}, std::pair{Tally2Name, &station.tally2},
          std::pair{SignersName, &station.signers}}) {
        const QString path = File::JoinPath(folder, name);
        ReadFile read = readDataFile(path);
        if (read.state == ReadFile::Failed)
            return refuse(tr("The file %1 of the station folder %2 cannot be read: %3")
                              .arg(name, folder, read.reason));
        anyFile = anyFile || read.state == ReadFile::Read;
        *text = std::move(read.text);
    }
    if (!anyFile)
        return refuse(tr("The station folder %1 holds no data files (%2, %3, %4).")
                          .arg(folder, Tally1Name, Tally2Name, SignersName));
    // A copy that started while the files were read may have changed them.
    if (inUse(folder))
        return refuse(inUseMessage(folder));
    return station;
}

QString StagingPrefix(const QString &into)
{
    const QFileInfo target(into);
    return target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() + MergingSuffix);
}

bool MergeFolders(const QStringList &folders, const QString &into, QStringList *problems,
                  Summary *summary)
{
    QStringList ignored;
    QStringList &refusals = problems ? *problems : ignored;
    const qsizetype before = refusals.size();

    // Every station is read, so that one refusal names all that are wrong.
    QList<Station> stations;
    QStringList canonical;
    QHash<QString, QString> given;
    for (const QString &folder : folders) {
        QString error;
        std::optional<Station> station = ReadStation(folder, &error);
        if (!station) {
            refusals << error;
            continue;
        }
        const QString path = QFileInfo(folder).canonicalFilePath();
        if (given.contains(path)) {
            refusals << tr("The station folder %1 is given twice (also as %2); its votes would "
                           "count twice.")
                            .arg(folder, given.value(path));
            continue;
        }
        given.insert(path, folder);
        canonical << path;
        stations << std::move(*station);
    }
    if (refusals.size() != before)
        return false;
    if (!checkTarget(into, canonical, &refusals))
        return false;

    QList<StationTally> tallies1;
    QList<StationTally> tallies2;
    QStringList signerLists;
    for (const Station &station : std::as_const(stations)) {
        tallies1 << StationTally{station.folder, station.tally1};
        tallies2 << StationTally{station.folder, station.tally2};
        signerLists << station.signers;
    }
    QString error;
    const std::optional<QString> tally1 = MergeTallies(tallies1, tr("process 1"), &error);
    if (!tally1) {
        refusals << error;
        return false;
    }
    const std::optional<QString> tally2 = MergeTallies(tallies2, tr("process 2"), &error);
    if (!tally2) {
        refusals << error;
        return false;
    }
    const QString signers = MergeSigners(signerLists);

    removeLeftovers(into);

    const auto writeFailure = [&](int code) {
        refusals << tr("The merged folder %1 cannot be written: %2").arg(into, systemReason(code));
        return false;
    };
    // The staging folder is locked while it is filled, so that a merge run
    // meanwhile does not take it for a leftover.
    QString staging;
    std::optional<Platform::InstanceLock> stagingLock;
    for (int attempt = 0; attempt < 5 && staging.isEmpty(); ++attempt) {
        QByteArray pattern = native(StagingPrefix(into) + QStringLiteral("XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            return writeFailure(errno);
        const QString made = QFile::decodeName(pattern);
        stagingLock.emplace(made);
        if (stagingLock->tryAcquire() == Platform::InstanceLock::Outcome::Acquired &&
            QFileInfo(made).isDir()) {
            staging = made;
        } else {
            stagingLock.reset();
        }
    }
    if (staging.isEmpty())
        return writeFailure(EBUSY);

    // mkdtemp makes the folder for its owner alone; the merged folder is an
    // ordinary one, as mkdir would make it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(native(staging).constData(), 0777 & ~mask);

    for (const auto &[name, text] :
         {std::pair{Tally1Name, &*tally1}, std::pair{Tally2Name, &*tally2},
          std::pair{SignersName, &signers}}) {
        const int code = writeFile(File::JoinPath(staging, name), File::encodeText(*text));
        if (code != 0) {
            removeStaging(staging);
            return writeFailure(code);
        }
    }
    if (const int code = syncFolder(staging); code != 0) {
        removeStaging(staging);
        return writeFailure(code);
    }
    // rename(2) takes the place of a missing or empty folder in one step and
    // refuses a folder that is not empty: of two merges into one folder,
    // exactly one lands.
    if (std::rename(native(staging).constData(), native(into).constData()) != 0) {
        const int code = errno;
        removeStaging(staging);
        if (code == ENOTEMPTY || code == EEXIST) {
            refusals << filledMessage(into);
            return false;
        }
        return writeFailure(code);
    }
    syncFolder(QFileInfo(into).absolutePath());

    if (summary) {
        summary->stations = int(stations.size());
        const auto votes = [](const QString &tally) {
            qint64 total = 0;
            for (const QStringView line : QStringView(tally).tokenize(u"\r\n")) {
                const Vote::TallyLine counts = Vote::ReadLine(line);
                total += qAbs(qint64(counts.forCount)) + qAbs(qint64(counts.againstCount));
            }
            return total;
        };
        summary->votes1 = votes(*tally1);
        summary->votes2 = votes(*tally2);
        summary->signatures = 0;
        for (const QStringView line : QStringView(signers).tokenize(u"\r\n"))
            summary->signatures += line.isEmpty() ? 0 : 1;
    }
    return true;
}

} // namespace Stations
