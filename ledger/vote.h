#pragma once

#include <QString>
#include <QtGlobal>

namespace Vote {

// Greater than 0 records a for vote, 0 or less an against vote.
using Direction = qint16;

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

} // namespace Vote
