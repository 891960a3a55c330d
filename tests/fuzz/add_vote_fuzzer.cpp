// SPDX-License-Identifier: GPL-3.0-or-later
// addVote on any tally, name and direction: the result is the tally with
// exactly one vote more on the first line of that very name, or with one
// line appended, or (not recorded) the tally unchanged.
//
// Input: byte 0 flags, bytes 1-2 the direction (little-endian), byte 3 a line
// number, then the name up to a 0x00 byte, then the tally. With flag 1 the
// name starts with the name of the chosen tally line, so that the found path
// is reached as easily as the appending one; flag 2 then changes its letter
// case.

#include "fuzz_support.h"
#include "tally_model.h"

#include "ledger/vote.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Expected {
    QString text;
    bool recorded = false;
    std::string path;
};

Expected expectedVote(const QString &tally, const QString &name, Vote::Direction direction)
{
    if (name.isEmpty())
        return {tally, false, "empty name: unchanged"};
    const QString key = Model::key(name);
    if (key.isEmpty())
        return {tally, false, "a name of invisible characters only: unchanged"};
    const bool forVote = direction == Vote::Direction::For;
    QStringList all = Model::lines(tally);
    qsizetype found = -1;
    for (qsizetype k = 0; k < all.size() && found < 0; ++k) {
        if (Model::sameName(Model::lineName(all[k]), key))
            found = k;
    }
    if (found < 0) {
        QString text = tally;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += key + (forVote ? QStringLiteral(" [1]") : QStringLiteral(" [-1]"));
        return {text, true, "appended line " + std::to_string(all.size())};
    }
    Model::Counts c = Model::counts(all[found]);
    const std::string where = "line " + std::to_string(found);
    if (!c.inRange)
        return {tally, false, where + " has a count outside 32 bits: unchanged"};
    if (forVote ? c.forCount == Model::MaxCount : c.againstCount == Model::MinCount)
        return {tally, false, where + " is at the 32-bit limit: unchanged"};
    if (forVote)
        ++c.forCount;
    else
        --c.againstCount;
    // Another spelling of the name keeps the one it was recorded in.
    const QString stored = Model::lineName(all[found]);
    QString line =
        (Model::sameLetters(stored, key) ? key : Model::key(stored)) + QStringLiteral(" [");
    if (c.forCount != 0)
        line += QString::number(c.forCount);
    if (c.againstCount != 0)
        line += QString::number(c.againstCount);
    line += u']';
    all[found] = line;
    return {Model::joinNonEmpty(all), true,
            where + " gets one " + (forVote ? "for" : "against") + " vote"};
}

// Names what differs, for the failure message.
std::string difference(const QString &tally, const QString &got, const QString &want)
{
    const QStringList g = Model::lines(got);
    const QStringList w = Model::lines(want);
    std::string out = "lines got " + std::to_string(g.size()) + ", expected " +
                      std::to_string(w.size()) + " (tally had " +
                      std::to_string(Model::lines(tally).size()) + ")";
    for (qsizetype k = 0; k < std::min(g.size(), w.size()); ++k) {
        if (g[k] != w[k])
            return out + "; first different line " + std::to_string(k) + ": got " +
                   Fuzz::shown(g[k]) + ", expected " + Fuzz::shown(w[k]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Reader in(data, size);
    const uint8_t flags = in.byte();
    const Vote::Direction direction =
        in.int16() > 0 ? Vote::Direction::For : Vote::Direction::Against;
    const uint8_t lineChoice = in.byte();
    QString name = in.textUntilNul();
    const QString tally = in.rest();

    if (flags & 1) {
        const QStringList all = Model::lines(tally);
        QString taken = Model::lineName(all[lineChoice % all.size()]);
        if (flags & 2)
            taken = (flags & 4) ? taken.toUpper() : taken.toLower();
        name.prepend(taken);
    }

    // The count reading on its own, for a precise message.
    for (const QString &line : Model::lines(tally)) {
        const Model::Counts want = Model::counts(line);
        const Vote::TallyLine got = Vote::readLine(line);
        if (got.forCount != want.forCount || got.againstCount != want.againstCount ||
            got.inRange != want.inRange)
            Fuzz::fail("ReadCounts of " + Fuzz::shown(line) + " gives " +
                       std::to_string(got.forCount) + ", " + std::to_string(got.againstCount) +
                       (got.inRange ? "" : " (out of range)") + "; expected " +
                       std::to_string(want.forCount) + ", " + std::to_string(want.againstCount) +
                       (want.inRange ? "" : " (out of range)"));
    }

    bool recorded = !(flags & 8); // must be set either way
    const QString result = Vote::addVote(tally, name, direction, &recorded);
    const Expected want = expectedVote(tally, name, direction);

    if (result != want.text || recorded != want.recorded) {
        Fuzz::fail(
            "addVote: expected " + want.path + ", recorded " + (want.recorded ? "true" : "false") +
            "; got recorded " + (recorded ? "true" : "false") + "\n  direction " +
            (direction == Vote::Direction::For ? "for" : "against") + "\n  name   " +
            Fuzz::shown(name) + "\n  key    " + Fuzz::shown(Model::key(name)) + "\n  tally  " +
            Fuzz::shown(tally) + "\n  result " + Fuzz::shown(result) + "\n  wanted " +
            Fuzz::shown(want.text) + "\n  " + difference(tally, result, want.text));
    }

    // Without the out-parameter the text is the same.
    if (Vote::addVote(tally, name, direction) != result)
        Fuzz::fail("addVote: the result depends on whether `recorded` is asked for");
    return 0;
}
