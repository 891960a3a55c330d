// SPDX-License-Identifier: GPL-3.0-or-later
#include "stations/stations.h"

#include "ledger/vote.h"
#include "storage/data_folder.h"
#include "storage/new_folder.h"
#include "storage/text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Stations {

namespace {

const QString MergingSuffix = QStringLiteral(".ballotine-merging-");

constexpr qint64 MaxCount = std::numeric_limits<qint32>::max();
constexpr qint64 MinCount = std::numeric_limits<qint32>::min();

QString tr(const char *text)
{
    return QCoreApplication::translate("Stations", text);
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
        for (const Vote::Span span : Vote::listLines(station.tally).spans) {
            const QStringView line = QStringView(station.tally).sliced(span.begin, span.length);
            const QString name = Vote::normaliseName(Vote::lineName(line).toString());
            if (name == key || (key != Vote::AbstentionMarker && name != Vote::AbstentionMarker &&
                                Vote::sameName(name, key))) {
                stations << station.station;
                break;
            }
        }
    }
    return stations;
}

struct Entry {
    QStringView key; // within a station's tally, or `own` when normalising changed it
    QString own;
    qint64 forCount = 0;
    qint64 againstCount = 0;
    bool seen = false;
    bool ascii = false;
};

void appendCount(QString &text, qint64 count)
{
    char16_t digits[24];
    char16_t *at = std::end(digits);
    quint64 rest = count < 0 ? 0 - quint64(count) : quint64(count);
    do
        *--at = char16_t(u'0' + rest % 10);
    while ((rest /= 10) != 0);
    if (count < 0)
        *--at = u'-';
    text.append(QStringView(at, std::end(digits)));
}

void appendLine(QString &text, const Entry &entry)
{
    text += entry.key;
    text += u" [";
    if (entry.forCount != 0)
        appendCount(text, entry.forCount);
    if (entry.againstCount != 0)
        appendCount(text, entry.againstCount);
    text += u']';
}

// Whether normaliseName leaves the name as it is: no two spaces, CR LF or
// doubled quote in a row. `ascii` tells whether it is all ASCII.
bool plainName(QStringView name, bool &ascii)
{
    char16_t any = 0;
    char16_t before = 0;
    bool plain = true;
    for (const QChar unit : name) {
        const char16_t c = unit.unicode();
        any |= c;
        plain = plain && !((before == u' ' && c == u' ') || (before == u'\r' && c == u'\n') ||
                           (before == u'"' && c == u'"') || Vote::isSpacingUnit(c));
        before = c;
    }
    ascii = any < 0x80;
    return plain;
}

// Adds one station's line to its entry; false when a sum leaves the range.
bool add(Entry &entry, const Vote::TallyLine &counts)
{
    entry.seen = true;
    entry.forCount += counts.forCount;
    entry.againstCount += counts.againstCount;
    return entry.forCount <= MaxCount && entry.forCount >= MinCount &&
           entry.againstCount <= MaxCount && entry.againstCount >= MinCount;
}

QString inUseMessage(const QString &folder)
{
    return tr("The station folder %1 is in use by a running copy of Ballotine; close that copy "
              "first.")
        .arg(folder);
}

// The path without the slashes that end it: "ed/" names the folder "ed".
QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// The folder that holds the absolute path.
QByteArray parentNative(const QByteArray &absolute)
{
    const qsizetype slash = absolute.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : absolute.left(slash);
}

// The hidden name a merge into the absolute path is built under.
QByteArray stagingPrefixNative(const QByteArray &absolute)
{
    // Within the longest name the folder holds, with room for the six
    // random letters that follow.
    const qsizetype slash = absolute.lastIndexOf('/');
    const QByteArray parent = parentNative(absolute);
    return parent + '/' +
           File::hiddenName(absolute.mid(slash + 1), native(MergingSuffix), 6,
                            File::nameLimit(parent));
}

QString filledMessage(const QString &into)
{
    return tr("The folder %1 is not empty; a merge needs a new or an empty folder, so that no "
              "vote is counted twice.")
        .arg(into);
}

QString targetInUseMessage(const QString &into)
{
    return tr("The folder %1 is in use by a running copy of Ballotine; a merge needs a folder "
              "no copy is using.")
        .arg(into);
}

// Whether the folder at `path`, or any folder above it, is one of the
// stations: a merged folder there would change a station's folder.
QString stationAbove(const QByteArray &path, const QList<File::Identity> &stations,
                     const QStringList &names)
{
    QByteArray at = path;
    for (;;) {
        if (const std::optional<File::Identity> identity = File::identityAt(at)) {
            if (const qsizetype k = stations.indexOf(*identity); k >= 0)
                return names[k];
        }
        const qsizetype slash = at.lastIndexOf('/');
        if (slash <= 0)
            break;
        at.truncate(slash);
    }
    return QString();
}

// The longest tally of the stations: the tables of a merge are sized by it.
qsizetype longestTally(const QList<StationTally> &tallies)
{
    qsizetype longest = 0;
    for (const StationTally &station : tallies)
        longest = std::max(longest, station.tally.size());
    return longest;
}

// The line that starts at `begin`, `begin` moved past it. Lines end at
// CR LF; a CR alone is part of its line.
QStringView takeLine(QStringView all, qsizetype &begin)
{
    qsizetype end = begin;
    for (;; ++end) {
        end = all.indexOf(u'\r', end);
        if (end < 0 || (end + 1 < all.size() && all[end + 1] == u'\n'))
            break;
    }
    if (end < 0)
        end = all.size();
    const QStringView line = all.sliced(begin, end - begin);
    begin = end + 2;
    return line;
}

// A line's name as the merge matches it.
struct LineName {
    QStringView key; // the name itself, or `normalised` when normalising changes it
    bool plain = false;
    bool ascii = false;
};

LineName lineNameOf(QStringView name, QString &normalised)
{
    LineName read;
    read.plain = plainName(name, read.ascii);
    if (!read.plain)
        normalised = Vote::normaliseName(name.toString());
    read.key = read.plain ? name : QStringView(normalised);
    return read;
}

// The merged lines: one entry for all spellings the ledger takes as one
// name, in the order names first appear, and the abstention line apart.
class Entries {
public:
    explicit Entries(const QList<StationTally> &tallies) : tallies(tallies)
    {
        // Lines of the program's own are longer than 16 units. Room for
        // names that never come only spreads the ones that do over more
        // memory.
        const qsizetype room = longestTally(tallies) / 16 + 1;
        entries.reserve(room);
        byHash.reserve(room);
    }

    // The entry the line's name adds to, new for a name not met before.
    Entry &of(const LineName &name, const QString &normalised)
    {
        if (name.key == Vote::AbstentionMarker)
            return abstention;
        qsizetype *spelled = name.plain && !name.ascii ? &spelling(name.key) : nullptr;
        // This very spelling seen before: the entry it went to then.
        if (spelled && *spelled != 0)
            return entries[*spelled - 1];
        const qsizetype at = placeOf(name, normalised);
        if (spelled)
            *spelled = at + 1;
        return entries[at];
    }

    // The merged tally: the names' lines, the abstention last.
    QString text() const
    {
        qsizetype size = 0;
        for (const Entry &entry : std::as_const(entries))
            size += entry.key.size() + 28;
        QString merged;
        merged.reserve(size + (abstention.seen ? 32 : 0));
        for (const Entry &entry : std::as_const(entries)) {
            if (!merged.isEmpty())
                merged += u"\r\n";
            appendLine(merged, entry);
        }
        if (abstention.seen) {
            if (!merged.isEmpty())
                merged += u"\r\n";
            appendLine(merged, abstention);
        }
        return merged;
    }

private:
    // The entry of each spelling met beyond ASCII, plus one: a spelling met
    // again skips working out its key form, which the merge's goal needs.
    qsizetype &spelling(QStringView key)
    {
        if (bySpelling.isEmpty())
            bySpelling.reserve(longestTally(tallies) / 16 + 1);
        return bySpelling[key];
    }

    // The key form of the name: an ASCII name's is the name in lower case,
    // written into `folded`; any other's is the ledger's, in `form`.
    QStringView keyForm(const LineName &name, QString &form)
    {
        if (!(name.ascii && name.plain)) {
            form = Vote::nameKey(name.key);
            return form;
        }
        folded.resize(name.key.size());
        char16_t *out = reinterpret_cast<char16_t *>(folded.data());
        for (const QChar c : name.key)
            *out++ = c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + 32) : c.unicode();
        return folded;
    }

    // Where the name's entry is, a new one added at the end when the name
    // is new.
    qsizetype placeOf(const LineName &name, const QString &normalised)
    {
        QString form;
        const QStringView formView = keyForm(name, form);
        // One look-up whether the hash is new or not: 0 until set, the
        // entry's place plus one after.
        qsizetype &byItsHash = byHash[qHash(formView)];
        qsizetype at = entries.size();
        if (byItsHash == 0) {
            byItsHash = at + 1;
        } else if (const Entry &other = entries[byItsHash - 1];
                   name.ascii && other.ascii
                       ? name.key.size() == other.key.size() &&
                             name.key.compare(other.key, Qt::CaseInsensitive) == 0
                       : Vote::sameName(other.key, name.key)) {
            at = byItsHash - 1;
        } else if (const auto found = byForm.constFind(formView.toString());
                   found != byForm.constEnd()) {
            at = *found;
        } else {
            byForm.insert(formView.toString(), at);
        }
        if (at == entries.size())
            append(name, normalised);
        return at;
    }

    void append(const LineName &name, const QString &normalised)
    {
        entries.append(Entry{name.key, {}, 0, 0, false, name.ascii});
        if (!name.plain) {
            Entry &added = entries.back();
            added.own = normalised;
            added.key = added.own;
            added.ascii = QtPrivate::isAscii(added.key);
        }
    }

    const QList<StationTally> &tallies;
    QList<Entry> entries;
    Entry abstention{Vote::AbstentionMarker, {}, 0, 0, false, false};
    // The entry of each name by the hash of its key form, and the few names
    // whose hash another name has taken by their key form itself: no string
    // kept per name, which the merge's goal (bench_merge) needs.
    QHash<size_t, qsizetype> byHash;
    QHash<QString, qsizetype> byForm;
    QHash<QStringView, qsizetype> bySpelling;
    QString folded; // an ASCII name in lower case, its room kept
};

} // namespace

File::Result<QString> mergeTallies(const QList<StationTally> &tallies, const QString &process)
{
    const auto refuse = [](const QString &message) {
        return File::Result<QString>{QString(),
                                     {QString(), File::Failure::Operation::Load, message}};
    };
    Entries entries(tallies);
    QString normalised;
    for (const StationTally &station : tallies) {
        const QStringView all(station.tally);
        for (qsizetype begin = 0; begin <= all.size();) {
            const QStringView line = takeLine(all, begin);
            if (line.isEmpty())
                continue;
            const Vote::TallyLine counts = Vote::readLine(line);
            const LineName name = lineNameOf(line.first(counts.name.length), normalised);
            if (!counts.inRange) {
                return refuse(tr("A count of %1 in %2 of the station %3 lies outside the 32-bit "
                                 "range.")
                                  .arg(name.key.toString(), process, station.station));
            }
            Entry &entry = entries.of(name, normalised);
            if (!add(entry, counts)) {
                const QString key = entry.key.toString();
                return refuse(tr("The votes for %1 in %2 would pass the 32-bit limit of %3 when "
                                 "added up over the stations %4.")
                                  .arg(key, process, QString::number(MaxCount),
                                       stationList(stationsWith(tallies, key))));
            }
        }
    }
    return {entries.text(), {}};
}

QString mergeSigners(const QStringList &signerLists)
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

namespace {

// Reads a station through its folder held open; `identity` tells which
// folder it was, whatever the spelling.
File::Result<Station> readStation(const QByteArray &given, File::Identity *identity,
                                  QList<std::pair<QString, File::Identity>> *files = nullptr)
{
    const QString folder = QFile::decodeName(given);
    const auto refuse = [&folder](const QString &message) {
        return File::Result<Station>{{}, {folder, File::Failure::Operation::Load, message}};
    };
    const QByteArray native = withoutTrailingSlashes(given);
    const File::PathKind kind = File::kindOf(native);
    if (kind == File::PathKind::Missing)
        return refuse(tr("The station folder %1 does not exist.").arg(folder));
    if (kind == File::PathKind::Other)
        return refuse(tr("The station folder %1 is not a folder.").arg(folder));
    File::DataFolder held;
    if (const auto opened = held.open(native, File::DataFolder::Lock::None);
        opened.value != File::DataFolder::Outcome::Opened)
        return refuse(
            tr("The station folder %1 cannot be read: %2").arg(folder, opened.failure.reason));
    if (held.heldElsewhere())
        return refuse(inUseMessage(folder));
    if (identity)
        *identity = held.identity();

    Station station;
    station.folder = folder;
    bool anyFile = false;
    for (const auto &[name, text] : {std::pair{File::Tally1FileName, &station.tally1},
                                     std::pair{File::Tally2FileName, &station.tally2},
                                     std::pair{File::SignersFileName, &station.signers}}) {
        File::DataFolder::Read read = held.read(name);
        // A name that is there but is no plain file (a folder, a pipe, a
        // link to nothing) cannot be read as data: refused rather than
        // taken as no votes.
        if (!read.found && !read.failure && held.exists(name))
            read.failure.reason = tr("it is not a plain file");
        if (read.failure)
            return refuse(tr("The file %1 of the station folder %2 cannot be read: %3")
                              .arg(name, folder, read.failure.reason));
        anyFile = anyFile || read.found;
        if (files && read.found)
            *files << std::pair{name, read.file};
        *text = File::decodeText(read.bytes).text;
    }
    if (!anyFile)
        return refuse(
            tr("The station folder %1 holds no data files (%2, %3, %4).")
                .arg(folder, File::Tally1FileName, File::Tally2FileName, File::SignersFileName));
    // A copy that started while the files were read may have changed them.
    if (held.heldElsewhere())
        return refuse(inUseMessage(folder));
    return {std::move(station), {}};
}

// The stations read, each with the folder it is and the name it was given
// as.
struct StationsRead {
    QList<Station> stations;
    QList<File::Identity> identities;
    QStringList givenAs;
};

// A file of `folder` that an earlier station read already (a link, a hard
// link): its votes would count twice. Empty when there is none.
QString sharedFileRefusal(const QString &folder,
                          const QList<std::pair<QString, File::Identity>> &files,
                          const QList<std::tuple<File::Identity, QString, QString>> &filesRead)
{
    for (const auto &[name, file] : files) {
        for (const auto &[seen, seenName, seenStation] : filesRead) {
            if (seen == file)
                return tr("The file %1 of the station folder %2 is the file %3 of the station "
                          "folder %4; its votes would count twice.")
                    .arg(name, folder, seenName, seenStation);
        }
    }
    return QString();
}

// Reads every station, so that one refusal names all that are wrong.
StationsRead readStations(const QList<QByteArray> &folders, QStringList &refusals)
{
    StationsRead read;
    // Every data file read so far, with its station: a file that is also
    // another station's would count twice.
    QList<std::tuple<File::Identity, QString, QString>> filesRead;
    for (const QByteArray &native : folders) {
        const QString folder = QFile::decodeName(native);
        File::Identity identity;
        QList<std::pair<QString, File::Identity>> files;
        File::Result<Station> station = readStation(native, &identity, &files);
        if (station.failed()) {
            refusals << station.failure.reason;
            continue;
        }
        // The same folder under another spelling, a link or a bind mount.
        if (const qsizetype k = read.identities.indexOf(identity); k >= 0) {
            refusals << tr("The station folder %1 is given twice (also as %2); its votes would "
                           "count twice.")
                            .arg(folder, read.givenAs[k]);
            continue;
        }
        if (const QString shared = sharedFileRefusal(folder, files, filesRead); !shared.isEmpty()) {
            refusals << shared;
            continue;
        }
        read.identities << identity;
        read.givenAs << folder;
        for (const auto &[name, file] : std::as_const(files))
            filesRead << std::tuple{file, name, folder};
        read.stations << std::move(station.value);
    }
    return read;
}

// Where the merge goes.
struct Target {
    QByteArray native; // as given, without the slashes that end it
    QByteArray absolute;
    bool exists = false;
    // Held locked for the whole merge when it exists: a copy running on it
    // would replace the merged files with its next vote.
    File::DataFolder existing;
};

// Checks the merged folder `into` before anything is written: a folder
// that is new, or empty and used by no copy, outside every station. Empty
// when the merge may go there.
QString targetRefusal(Target &target, const QByteArray &intoGiven, const QString &into,
                      const StationsRead &read)
{
    target.native = withoutTrailingSlashes(intoGiven);
    target.absolute = File::absolutePath(target.native);
    const File::PathKind kind = File::kindOf(target.native, File::Links::Keep);
    target.exists = kind == File::PathKind::Folder || kind == File::PathKind::Other;
    if (kind == File::PathKind::Other)
        return tr("%1 exists and is not a folder.").arg(into);
    const QByteArray parentPath = parentNative(target.absolute);
    if (File::kindOf(parentPath) != File::PathKind::Folder)
        return tr("The folder %1 that is to hold %2 does not exist.")
            .arg(QDir::toNativeSeparators(QFile::decodeName(parentPath)), into);
    // Never in a station's folder, which the merge must leave as it is.
    const QByteArray below = target.exists ? target.native : parentPath;
    if (const QString station =
            stationAbove(File::canonicalPath(below), read.identities, read.givenAs);
        !station.isEmpty())
        return tr("The merged folder %1 cannot be made in the station folder %2.")
            .arg(into, station);
    if (!target.exists)
        return QString();
    const auto opened = target.existing.open(target.native, File::DataFolder::Lock::Exclusive);
    switch (opened.value) {
    case File::DataFolder::Outcome::Opened:
        break;
    case File::DataFolder::Outcome::InUse:
        return targetInUseMessage(into);
    case File::DataFolder::Outcome::Unavailable:
        return tr("The merged folder %1 cannot be written: %2").arg(into, opened.failure.reason);
    }
    // What a merge killed while staging left is no content; the lock is
    // held, so no save is under way.
    target.existing.removeSaveLeftovers(File::DataFileNames);
    if (!target.existing.isEmpty())
        return filledMessage(into);
    return QString();
}

// The texts of the merged folder.
struct Merged {
    QString tally1;
    QString tally2;
    QString signers;
};

File::Result<Merged> mergeStations(const QList<Station> &stations)
{
    QList<StationTally> tallies1;
    QList<StationTally> tallies2;
    QStringList signerLists;
    for (const Station &station : stations) {
        tallies1 << StationTally{station.folder, station.tally1};
        tallies2 << StationTally{station.folder, station.tally2};
        signerLists << station.signers;
    }
    File::Result<Merged> merged;
    const File::Result<QString> tally1 = mergeTallies(tallies1, tr("process 1"));
    if (tally1.failed()) {
        merged.failure = tally1.failure;
        return merged;
    }
    const File::Result<QString> tally2 = mergeTallies(tallies2, tr("process 2"));
    if (tally2.failed()) {
        merged.failure = tally2.failure;
        return merged;
    }
    merged.value = {tally1.value, tally2.value, mergeSigners(signerLists)};
    return merged;
}

// Writes the merged files into the target. Empty, or the refusal.
QString writeMerged(Target &target, const Merged &merged, const QString &into)
{
    const QList<std::pair<QString, QByteArray>> files{
        {File::Tally1FileName, File::encodeText(merged.tally1)},
        {File::Tally2FileName, File::encodeText(merged.tally2)},
        {File::SignersFileName, File::encodeText(merged.signers)}};
    if (target.exists) {
        // Written into the folder itself, which keeps its owner and mode (a
        // mount point cannot be replaced anyway): all three files staged
        // first, then renamed into place.
        if (const File::Failure failed = target.existing.writeTogether(files))
            return tr("The merged folder %1 cannot be written: %2").arg(into, failed.reason);
        return QString();
    }
    const File::Result<bool> made =
        File::makeFolder(target.absolute, files, stagingPrefixNative(target.absolute));
    if (made.failed())
        return tr("The merged folder %1 cannot be written: %2").arg(into, made.failure.reason);
    if (!made.value)
        return filledMessage(into);
    return QString();
}

// The votes of a tally, for and against.
qint64 votesIn(const QString &tally)
{
    qint64 total = 0;
    for (const QStringView line : QStringView(tally).tokenize(u"\r\n")) {
        const Vote::TallyLine counts = Vote::readLine(line);
        total += qAbs(qint64(counts.forCount)) + qAbs(qint64(counts.againstCount));
    }
    return total;
}

Summary summaryOf(qsizetype stations, const Merged &merged)
{
    Summary summary;
    summary.stations = int(stations);
    summary.votes1 = votesIn(merged.tally1);
    summary.votes2 = votesIn(merged.tally2);
    summary.signatures = 0;
    for (const QStringView line : QStringView(merged.signers).tokenize(u"\r\n"))
        summary.signatures += line.isEmpty() ? 0 : 1;
    return summary;
}

} // namespace

QString stagingPrefix(const QString &into)
{
    return QFile::decodeName(
        stagingPrefixNative(File::absolutePath(withoutTrailingSlashes(QFile::encodeName(into)))));
}

File::Result<Summary> mergeFolders(const QStringList &folders, const QString &into)
{
    QList<QByteArray> native;
    for (const QString &folder : folders)
        native << QFile::encodeName(folder);
    return mergeFolders(native, QFile::encodeName(into));
}

File::Result<Summary> mergeFolders(const QList<QByteArray> &folders, const QByteArray &intoGiven)
{
    // The name as the messages show it; the bytes are what is opened.
    const QString into = QFile::decodeName(intoGiven);
    // Every refusal, one line each.
    QStringList refusals;
    const auto refused = [&into](const QString &reason) {
        return File::Result<Summary>{{}, {into, File::Failure::Operation::Save, reason}};
    };

    const StationsRead read = readStations(folders, refusals);
    if (!refusals.isEmpty())
        return refused(refusals.join(u'\n'));
    Target target;
    if (const QString refusal = targetRefusal(target, intoGiven, into, read); !refusal.isEmpty())
        return refused(refusal);
    const File::Result<Merged> merged = mergeStations(read.stations);
    if (merged.failed())
        return refused(merged.failure.reason);
    if (const QString refusal = writeMerged(target, merged.value, into); !refusal.isEmpty())
        return refused(refusal);
    return {summaryOf(read.stations.size(), merged.value), {}};
}

} // namespace Stations
