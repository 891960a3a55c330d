// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "election/ranked_tally.h"
#include "ledger/vote.h"
#include "storage/failure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace File {
class DataFile;
} // namespace File

namespace Model {

// Which way a vote counts for the name it is cast for.
using Direction = Vote::Direction;

// One party row of the ballots, as the operator set it up.
struct Party {
    bool shown = false;
    QString candidate;
    QString party;
    friend bool operator==(const Party &, const Party &) = default;
};

// The ballot slate: five party rows.
struct Slate {
    std::array<Party, 5> parties;
    // The place-holders the setup window starts with.
    static Slate defaults();
    friend bool operator==(const Slate &, const Slate &) = default;
};

// What the write-in box of a ballot stands for when the voter presses Done.
struct Choice {
    QString boxText;    // the box's text with the spaces at both ends removed
    QString name;       // the name the vote goes to; empty for an abstention
    QString quotedName; // the name as the ledger records it and the voter confirms it
    bool abstention() const { return name.isEmpty(); }
};

// Where the lines of a ranked tally stand in its text, in order, and its
// largest counts, as the ranking found them: a view lists the tally without
// reading it again.
using TallyLines = Vote::RankedLines;

// The election of one run: the slate, the three data texts and the files
// that hold them. Windows show it and hand it what voters and the operator
// decide; it records, ranks and saves, and tells what failed through `problem`.
class Election : public QObject {
    Q_OBJECT
public:
    explicit Election(const QString &dataDirectory, QObject *parent = nullptr);
    // The folder as the system spells it: its name need not be valid text.
    explicit Election(const QByteArray &nativeDataDirectory, QObject *parent = nullptr);
    ~Election() override;

    // Opens the data folder and locks it for the rest of the run, so that no
    // other copy can use it under any spelling of its path; every file of
    // it is then read and written through the folder held open. Without
    // this the files are reached without a lock (for tools and tests).
    // Unavailable comes with the system's reason.
    using FolderOutcome = File::FolderOutcome;
    File::Result<FolderOutcome> openFolder();

    // Where the data files of an election started afresh are kept before
    // they are replaced: "earlier/<date and time>" in the data folder.
    static const QString EarlierFolderName;
    // Whether `path` is, or would become, one of the data files of this
    // folder (under any spelling of its path): no output goes there.
    bool isDataFile(const QString &path);
    // Why an output such as a report may not be written to `path`, when it
    // may not.
    File::Failure checkOutput(const QString &path);
    // The folder the files of this run's earlier election go to, relative to
    // the data folder; empty when the run retains the earlier votes.
    QString earlierElectionFolder() const;
    // Why the files of the earlier election could not be kept if this run
    // started afresh, in a sentence for the operator; no failure when they
    // can, or when there are none.
    File::Failure whyEarlierCannotBeKept();

    // The data files' names, as the storage layer has them.
    static const QString &SignersFileName;
    static const QString &Tally1FileName;
    static const QString &Tally2FileName;
    // The one name the program supplies: process 2's vote for nobody.
    static const QString NoneOfTheAbove;

    const QString &dataDirectory() const { return directory; }
    QString dataPath(const QString &fileName) const;
    static QString tallyFileName(Process process);
    // The length of the quoted name at the start of a tally line when it is
    // exactly the program's own "None of the Above", else 0.
    static qsizetype noneOfTheAboveLength(QStringView line);

    // The slate the operator has set up; the defaults until one is given.
    const Slate &slate() const { return currentSlate; }
    bool hasSlate() const { return slateGiven; }
    void setSlate(const Slate &slate);

    // Removes what interrupted saves left in the data folder; call only
    // while holding the folder's lock, so no other copy is mid-save.
    void removeSaveLeftovers();

    // Fills the three data texts once per run: read from their files when
    // earlier votes are retained, empty otherwise (the files are then
    // replaced by the first save of each).
    void load(bool retainEarlierVotes);

    // What a ballot's box stands for: process 1 abstains on an empty box;
    // process 2 has no abstention and votes for "None of the Above" instead.
    Choice choice(Process process, const QString &boxText) const;
    // Records the vote and saves its tally. A vote the ledger cannot record
    // (a count at its 32-bit limit) is refused with a message, and false.
    bool castVote(Process process, const Choice &choice, Direction direction);

    // Appends a signature and saves the signer list; answers the number of
    // signatures now on it.
    int sign(const QString &name, const QString &zipCode);
    int signatureCount() const;

    const QString &tally(Process process) const;
    const QString &signers() const { return signersText; }
    // Replace a data text in memory, as if it had been read so; the file
    // changes with the next save. For tools and tests that set up a run.
    void setTally(Process process, const QString &tally);
    void setSigners(const QString &signers);
    // Puts both tallies in ranked order; the ranked texts replace them, so
    // the next save writes that order. Cheap when nothing changed.
    void rankTallies();
    // Hands over where the lines of the tally stand as last ranked, once:
    // empty when it changed since, or when they were handed over already.
    std::optional<TallyLines> takeRankedLines(Process process);

signals:
    // What the user must be told, as a value: a data file that could not be
    // read or saved (the file, what was done, the system's reason) or a vote
    // that could not be recorded. Whoever shows the election (the windows,
    // the command line) connects to it and shows it; nothing here does.
    void problem(const QString &text, const QString &title);
    void slateChanged();
    void tallyChanged(Model::Process process);
    void signersChanged();

private:
    struct Held;
    struct Files;
    Held &held(Process process);
    const Held &held(Process process) const;
    void rank(Process process);

    struct Folder;
    Folder &folder();
    void tell(const QString &text, const QString &title);
    void show(const File::Failure &failure);
    // Keeps the earlier election before the first save of a fresh start;
    // false, told, when it could not be kept.
    bool keepEarlierElection(const File::DataFile &saving);

    QString directory;
    QByteArray nativeDirectory;
    QStringList keepEarlierIn;
    bool keepingEarlier = false; // the earlier election is still to be kept
    Slate currentSlate = Slate::defaults();
    bool slateGiven = false;
    QString signersText;
    std::unique_ptr<Folder> held_folder;
    std::unique_ptr<Files> files;
};

} // namespace Model
