// SPDX-License-Identifier: GPL-3.0-or-later
#include "election/election.h"

#include "ledger/vote.h"
#include "storage/data_file.h"
#include "storage/output_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace Model {

const QString &Election::SignersFileName = File::SignersFileName;
const QString &Election::Tally1FileName = File::Tally1FileName;
const QString &Election::Tally2FileName = File::Tally2FileName;
const QString Election::NoneOfTheAbove = QStringLiteral("None of the Above");
const QString Election::EarlierFolderName = QStringLiteral("earlier");

Slate Slate::defaults()
{
    Slate slate;
    slate.parties = {{{true, QStringLiteral("Orwin Baskel"), QStringLiteral("Workers")},
                      {true, QStringLiteral("Tamsin Quell"), QStringLiteral("Peoples")},
                      {false, QStringLiteral("Farro Delvine"), QStringLiteral("Taliban")},
                      {false, QStringLiteral("Ludo Karsk"), QStringLiteral("Bushfire")},
                      {false, QStringLiteral("Petra Grell"), QStringLiteral("Communist")}}};
    return slate;
}

// A tally with the file that holds it; the file remembers how it was read.
struct Election::Held {
    QString text;
    File::DataFile file;
    // The text is in ranked order: ranking it again would change nothing.
    bool ranked = false;
    // Where its lines stand, from its ranking until a view takes them.
    TallyLines lines;
    bool linesKnown = false;
    // Counts every change of the text: a ranking done meanwhile is stale.
    quint64 version = 0;
};

struct Election::Files {
    Held tally1;
    Held tally2;
    File::DataFile signers;
};

// The data folder, held open for the run.
struct Election::Folder {
    explicit Folder(const QByteArray &path) : open(path) {}
    File::DataFolder open;
};

void Election::tell(const QString &text, const QString &title)
{
    emit problem(text, title);
}

void Election::show(const File::Failure &failure)
{
    if (failure)
        tell(failure.message(), failure.title());
}

Election::Election(const QString &dataDirectory, QObject *parent)
    : Election(QFile::encodeName(dataDirectory), parent)
{
    directory = dataDirectory;
}

Election::Election(const QByteArray &nativeDataDirectory, QObject *parent)
    : QObject(parent), directory(QFile::decodeName(nativeDataDirectory)),
      nativeDirectory(nativeDataDirectory),
      held_folder(std::make_unique<Folder>(nativeDataDirectory)), files(std::make_unique<Files>())
{
    files->tally1.file = File::DataFile(held_folder->open, Tally1FileName);
    files->tally2.file = File::DataFile(held_folder->open, Tally2FileName);
    files->signers = File::DataFile(held_folder->open, SignersFileName);
}

Election::Folder &Election::folder()
{
    // Reached without a lock when no run opened it: tools and tests.
    if (!held_folder->open.isOpen())
        held_folder->open.open(nativeDirectory, File::DataFolder::Lock::None);
    return *held_folder;
}

File::Result<File::FolderOutcome> Election::openFolder()
{
    File::DataFolder &open = held_folder->open;
    // Held already: a second start on this election is a second copy.
    if (open.isLocked())
        return {File::FolderOutcome::InUse, {}};
    File::Result<File::FolderOutcome> opened =
        open.open(nativeDirectory, File::DataFolder::Lock::Exclusive);
    if (opened.failed())
        opened.failure.file = directory; // as the user gave it
    return opened;
}

bool Election::isDataFile(const QString &path)
{
    return File::isDataFileOf(folder().open, QFile::encodeName(path));
}

File::Failure Election::checkOutput(const QString &path)
{
    return File::checkOutputTarget(QFile::encodeName(path));
}

QString Election::earlierElectionFolder() const
{
    return keepEarlierIn.join(QLatin1Char('/'));
}

File::Failure Election::whyEarlierCannotBeKept()
{
    const File::DataFolder &open = folder().open;
    bool anyFile = false;
    for (const QString &name : File::DataFileNames)
        anyFile = anyFile || open.exists(name);
    if (!anyFile)
        return {};
    const File::Failure refused = open.checkKeepingFolder(EarlierFolderName);
    if (!refused)
        return {};
    return {refused.file, File::Failure::Operation::Save,
            QCoreApplication::translate(
                "Election",
                "The earlier election cannot be kept in the folder %1 of %2: "
                "%3.\r\nMake %1 a folder of your own that only you may change, or "
                "tick \"Retain votes from previous runs\".",
                "%1 is the folder's name, earlier; %2 the data folder; %3 the reason")
                .arg(EarlierFolderName, directory, refused.reason)};
}

bool Election::keepEarlierElection(const File::DataFile &saving)
{
    if (!keepingEarlier)
        return true;
    // The whole earlier election goes at once, before the first file of this
    // run is saved: the files no vote reaches yet are then empty on disk, as
    // they are in the run. A file that could not be looked at stays.
    QList<std::pair<QString, File::LinkFound>> kept;
    for (const File::DataFile *file : {&files->tally1.file, &files->tally2.file, &files->signers}) {
        if (!file->isGuarded())
            kept << std::pair{file->name(), file->link()};
    }
    const File::Result<QString> made =
        folder().open.keepTogether(kept, keepEarlierIn.value(0), keepEarlierIn.value(1));
    // Kept, even when a file a link names could not be emptied after.
    if (!made.value.isEmpty()) {
        keepEarlierIn = {EarlierFolderName, made.value};
        keepingEarlier = false;
    }
    if (made.failed()) {
        show({saving.path(), File::Failure::Operation::Save,
              QCoreApplication::translate("Election",
                                          "the earlier election could not be kept in %1: %2",
                                          "%1 is the folder, %2 the reason")
                  .arg(EarlierFolderName, made.failure.reason)});
        return false;
    }
    keepingEarlier = false;
    return true;
}

Election::~Election() = default;

QString Election::dataPath(const QString &fileName) const
{
    return File::joinPath(directory, fileName);
}

QString Election::tallyFileName(Process process)
{
    return process == Process::First ? Tally1FileName : Tally2FileName;
}

qsizetype Election::noneOfTheAboveLength(QStringView line)
{
    // Only the program's own spelling: a line stored in another letter case
    // was written by someone else and is shown as it stands.
    static const QString none = Vote::quotedName(NoneOfTheAbove);
    const QStringView name = Vote::lineName(line);
    return name == none ? name.size() : 0;
}

void Election::setSlate(const Slate &slate)
{
    if (slateGiven && slate == currentSlate)
        return;
    currentSlate = slate;
    slateGiven = true;
    emit slateChanged();
}

Election::Held &Election::held(Process process)
{
    return process == Process::First ? files->tally1 : files->tally2;
}

const Election::Held &Election::held(Process process) const
{
    return process == Process::First ? files->tally1 : files->tally2;
}

const QString &Election::tally(Process process) const
{
    return held(process).text;
}

void Election::removeSaveLeftovers()
{
    folder().open.removeSaveLeftovers(File::DataFileNames);
}

void Election::setTally(Process process, const QString &text)
{
    Held &tally = held(process);
    tally.text = text;
    ++tally.version;
    tally.ranked = false;
    tally.lines = TallyLines();
    tally.linesKnown = false;
    emit tallyChanged(process);
}

void Election::setSigners(const QString &signers)
{
    signersText = signers;
    emit signersChanged();
}

void Election::load(bool retainEarlierVotes)
{
    // Signers first, then the tallies, so any load failures are reported in
    // that order.
    Held &tally1 = files->tally1;
    Held &tally2 = files->tally2;
    folder();
    keepEarlierIn.clear();
    keepingEarlier = false;
    if (retainEarlierVotes) {
        for (auto [file, text] :
             {std::pair{&files->signers, &signersText}, std::pair{&tally1.file, &tally1.text},
              std::pair{&tally2.file, &tally2.text}}) {
            File::Result<QString> read = file->read();
            *text = std::move(read.value);
            show(read.failure);
        }
    } else {
        // The earlier election is kept, dated, before its files are
        // replaced; a second start in the same minute gets a folder of its own.
        const File::DataFolder &open = held_folder->open;
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm"));
        QString name = stamp;
        for (int n = 2; open.exists(EarlierFolderName + QLatin1Char('/') + name); ++n)
            name = stamp + QStringLiteral(" (%1)").arg(n);
        keepEarlierIn = {EarlierFolderName, name};
        keepingEarlier = true;
        for (File::DataFile *file : {&files->signers, &tally1.file, &tally2.file})
            show(file->startEmpty());
        signersText.clear();
        tally1.text.clear();
        tally2.text.clear();
    }
    ++tally1.version;
    ++tally2.version;
    tally1.ranked = tally2.ranked = false;
    tally1.lines = tally2.lines = TallyLines();
    tally1.linesKnown = tally2.linesKnown = false;
    emit signersChanged();
    emit tallyChanged(Process::First);
    emit tallyChanged(Process::Second);
}

namespace {
// Removes the spaces at both ends; other white space stays.
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

Choice Election::choice(Process process, const QString &boxText) const
{
    Choice choice;
    // A pasted name may bring tabs, no-break spaces and invisible
    // characters: plain spaces first, so that they go at both ends too.
    choice.boxText = trimSpaces(Vote::cleanName(boxText));
    choice.name = choice.boxText;
    // A name of nothing but double quotes would be recorded as the
    // abstention marker: it is no name, and the voter is told so.
    if (Vote::normaliseName(Vote::quotedName(choice.name)) == Vote::AbstentionMarker)
        choice.name.clear();
    if (process == Process::Second) {
        // No abstention here: an empty box, and none of the above in any
        // letter case, all count for the one "None of the Above". The box may
        // hold its text in the voter's language (as the ballot's write-in
        // box has it); the vote is recorded under the English form all the
        // same, so the files of stations in different languages agree.
        // Matched as names are, the same in every locale: a Turkish locale
        // lowers I to a dotless ı, which no text of the program holds.
        const QString key = Vote::nameKey(choice.name);
        const QString shown = QCoreApplication::translate(
            "Ballot", "None of the Above", "the write-in box's text for a vote for nobody");
        if (key == Vote::nameKey(NoneOfTheAbove) || key == Vote::nameKey(shown))
            choice.name.clear();
        if (choice.name.isEmpty())
            choice.name = NoneOfTheAbove;
    }
    choice.quotedName = Vote::quotedName(choice.name);
    return choice;
}

bool Election::castVote(Process process, const Choice &choice, Direction direction)
{
    Held &tally = held(process);
    bool recorded = false;
    const QString updated = Vote::addVote(tally.text, choice.quotedName, direction, &recorded);
    if (!recorded) {
        tell(QCoreApplication::translate("Election", "This vote could not be recorded: the count "
                                                     "for %1 has reached its limit.\r\nPlease "
                                                     "make another choice.")
                 .arg(choice.quotedName),
             QString());
        return false;
    }
    tally.text = updated;
    ++tally.version;
    tally.ranked = false;
    tally.lines = TallyLines();
    tally.linesKnown = false;
    // A failed save shows its message; the vote stays counted for this run.
    folder();
    if (keepEarlierElection(tally.file))
        show(tally.file.write(tally.text));
    emit tallyChanged(process);
    return true;
}

int Election::sign(const QString &name, const QString &zipCode)
{
    if (!signersText.isEmpty())
        signersText += QLatin1String("\r\n");
    signersText += name + QLatin1String(" [") + zipCode + QLatin1String("]");
    // A failed save shows its message; the signature still counts.
    folder();
    if (keepEarlierElection(files->signers))
        show(files->signers.write(signersText));
    emit signersChanged();
    return signatureCount();
}

int Election::signatureCount() const
{
    int count = 0;
    for (const QStringView line : QStringView(signersText).tokenize(u"\r\n"))
        count += line.isEmpty() ? 0 : 1;
    return count;
}

void Election::rank(Process process)
{
    Held &tally = held(process);
    if (tally.ranked)
        return;
    Vote::RankedLines found;
    QString ranked = Vote::sortTally(tally.text, found);
    tally.ranked = true;
    tally.linesKnown = true;
    tally.lines = std::move(found);
    // The ledger hands back the very text when nothing moves.
    if (ranked.constData() == tally.text.constData() || ranked == tally.text)
        return;
    tally.text = std::move(ranked);
    emit tallyChanged(process);
}

std::optional<TallyLines> Election::takeRankedLines(Process process)
{
    Held &tally = held(process);
    if (!tally.ranked || !tally.linesKnown)
        return std::nullopt;
    tally.linesKnown = false;
    return std::exchange(tally.lines, TallyLines());
}

void Election::rankTallies()
{
    rank(Process::First);
    rank(Process::Second);
}

} // namespace Model
