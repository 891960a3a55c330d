#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace Vote {

// Which way a vote counts for the name it is cast for.
enum class Direction { For, Against };

// The three data texts of a run. One instance is shared by all windows.
struct DataTexts {
    QString Signers;
    QString Tally1;
    QString Tally2;
};

// Returns the tally with one vote recorded for the quoted name. When the vote
// cannot be recorded (empty name, or a count at the 32-bit limit) the tally
// comes back unchanged and *recorded is false.
QString AddVote(const QString &tally, const QString &name, Direction direction,
                bool *recorded = nullptr);

// Returns the tally ranked by net support, empty lines dropped.
QString SortTally(const QString &tally);

// What ranking learns of the ranked text on its way, for a view that lists
// it: where each non-empty line starts and how long it is, in order, and the
// largest counts of all lines (against votes as a positive number).
struct RankedLines {
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    qint64 mostFor = 0;
    qint64 mostAgainst = 0;
};
// SortTally, also filling `lines` for the text it returns.
QString SortTally(const QString &tally, RankedLines &lines);

// The counts of one tally line: for votes (0 or more as the program writes
// them) and against votes (0 or less). A count whose text lies outside the
// 32-bit range is clamped to it and inRange is false.
struct Counts {
    qint32 forCount = 0;
    qint32 againstCount = 0;
    bool inRange = true;
};

// Reads the counts from the text after the line's last "["; a line without
// one has no votes.
Counts ReadCounts(QStringView line);

// The numeric value of a count text, rounded to a whole number with halves
// going to the even neighbour. It may lie outside the 32-bit range (far
// outside it comes back as an infinity).
double NumericValue(QStringView text);

// The key under which a quoted name is recorded: runs of spaces shortened,
// CR LF made a space, doubled quotes made single (the abstention marker kept).
QString NormaliseName(const QString &name);

// The name part of a tally line: the text before its last "[", trailing
// spaces dropped; a line without "[" is all name.
QStringView LineName(QStringView line);

// True when a line's name is the key, ignoring letter case.
bool SameName(QStringView lineName, QStringView key);

// Net support of a line, nudged so that among equal nets a line with for
// votes ranks above one without. Out-of-range counts count as clamped.
double RankScore(QStringView line);

} // namespace Vote

namespace Vote {

// The form in which ballots hand a name to the ledger: the name between two
// double quotes. AddVote expects it so.
inline QString QuotedName(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The quoted name of an abstention.
inline const QString AbstentionMarker = QStringLiteral("\"\"");

} // namespace Vote
