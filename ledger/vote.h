// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace Vote {

// Which way a vote counts for the name it is cast for.
enum class Direction { For, Against };

// Where a piece of a text stands in it: its first unit and its length.
struct Span {
    qsizetype begin = 0;
    qsizetype length = 0;
    friend bool operator==(const Span &, const Span &) = default;
};

// One tally line, read once. The name is the text before the line's last
// "[", trailing spaces dropped (a line without "[" is all name), as written,
// double quotes included. Counts: for votes (0 or more as the program writes
// them) and against votes (0 or less). A count whose text lies outside the
// 32-bit range is clamped to it and inRange is false: both always lie in it.
struct TallyLine {
    Span name; // within the text the line was read from
    qint64 forCount = 0;
    qint64 againstCount = 0;
    bool inRange = true;
    qint64 net() const { return forCount + againstCount; }
    qint64 againstVotes() const { return -againstCount; }
};

// Reads one line that stands at `at` in its text.
TallyLine readLine(QStringView line, qsizetype at = 0);

// The name of a line without its double quotes, as lists and reports show
// it; a name not so quoted comes back as it is.
QStringView unquoted(QStringView name);

// The non-empty lines of a tally in order, and the largest counts of all of
// them (against votes as a positive number): what a list of the tally needs.
struct RankedLines {
    std::vector<Span> spans;
    qint64 mostFor = 0;
    qint64 mostAgainst = 0;
};

// Where the non-empty lines of a tally stand, as it is.
RankedLines listLines(QStringView tally);

// Returns the tally with one vote recorded for the quoted name. When the vote
// cannot be recorded (empty name, or a count at the 32-bit limit) the tally
// comes back unchanged and *recorded is false.
QString addVote(const QString &tally, const QString &name, Direction direction,
                bool *recorded = nullptr);

// Returns the tally ranked by net support, empty lines dropped.
QString sortTally(const QString &tally);
// sortTally, also filling `lines` for the text it returns.
QString sortTally(const QString &tally, RankedLines &lines);

// The numeric value of a count text, rounded to a whole number with halves
// going to the even neighbour. It may lie outside the 32-bit range (far
// outside it comes back as an infinity).
double numericValue(QStringView text);

// The name with every space (a tab, a no-break space, any Unicode space)
// made a plain space and invisible format characters dropped: zero-width
// spaces, direction marks, soft hyphens, and joiners except between two
// characters of a script that uses them. What looks alike is then alike.
QString cleanName(const QString &name);
// Whether cleanName may change a text holding this unit.
inline bool isSpacingUnit(char16_t c)
{
    if (c < 0x80)
        return c == u'\t' || c == u'\v' || c == u'\f';
    switch (c) {
    case 0x0085: // next line
    case 0x00a0: // no-break space
    case 0x00ad: // soft hyphen
    case 0x061c: // Arabic letter mark
    case 0x1680: // Ogham space mark
    case 0x180e: // Mongolian vowel separator
    case 0x202f: // narrow no-break space
    case 0x205f: // medium mathematical space
    case 0x3000: // ideographic space
    case 0xfeff: // zero-width no-break space
        return true;
    default:
        // Spaces U+2000-200A, zero-width space, joiners, direction marks,
        // line and paragraph separators, embeddings and overrides, word
        // joiner and invisible operators, isolates.
        return (c >= 0x2000 && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
               (c >= 0x2060 && c <= 0x206f);
    }
}

// The key under which a quoted name is recorded: the name cleaned (see
// cleanName), runs of spaces shortened, CR LF made a space, doubled quotes
// made single (the abstention marker kept).
QString normaliseName(const QString &name);

// The name part of a tally line (see TallyLine).
QStringView lineName(QStringView line);

// True when two names are one name: the same once cleaned (see cleanName),
// ignoring letter case by full Unicode case folding, the same in every
// locale (ß is ss; the capital dotted I is i, the dotless ı a letter of its
// own), and Unicode normalisation (composed or decomposed accents).
bool sameName(QStringView a, QStringView b);

// A form of a name that is equal for every spelling sameName takes as one.
QString nameKey(QStringView name);

// Net support of a line, nudged so that among equal nets a line with for
// votes ranks above one without. Out-of-range counts count as clamped.
double rankScore(QStringView line);

} // namespace Vote

namespace Vote {

// The form in which ballots hand a name to the ledger: the name between two
// double quotes. addVote expects it so.
inline QString quotedName(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The quoted abstention.
inline const QString AbstentionMarker = QStringLiteral("\"\"");

} // namespace Vote
