// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report.h"

#include "ledger/vote.h"
#include "report/report_texts.h"

#include <QDir>
#include <QFileInfo>

namespace Report {

namespace {

// The ranking already finds where every line lies and the largest counts.
Side sideOf(const QString &tally, BarScale &scale)
{
    Side side = Side::rank(tally);
    scale.include(side.mostFor, -side.mostAgainst);
    return side;
}

} // namespace

// Both tallies go through the same scale, one after the other, so that it has taken in the largest
// counts of both before anyone reads it.
Results fromTallies(const QString &tally1, const QString &tally2)
{
    Results results;
    results.sides[Model::indexOf(Model::Process::First)] = sideOf(tally1, results.scale);
    results.sides[Model::indexOf(Model::Process::Second)] = sideOf(tally2, results.scale);
    results.made = QDateTime::currentDateTime();
    return results;
}

QString folderName(const QString &folder)
{
    // The path is made absolute first, so that "." yields the real folder's name and a trailing
    // slash does not leave the name empty.
    const QString name = QFileInfo(QDir(folder).absolutePath()).fileName();
    // A root such as "/" has no last part, so its whole path is shown instead.
    return name.isEmpty() ? QDir::toNativeSeparators(QDir(folder).absolutePath()) : name;
}

bool shownInQuotes(QStringView name)
{
    // The first and last characters that show, spaces and invisible ones
    // aside; brackets of any script count. A name whose ends no cleaning
    // changes, as nearly every name, is read where it lies: a report asks
    // this of every line.
    const auto kept = [](QChar c) {
        // Half of a surrogate pair says nothing of the whole character's category, so such an end
        // sends the name down the slower way below.
        return !c.isSurrogate() && !c.isSpace() && !Vote::isSpacingUnit(c.unicode());
    };
    // The two ends need not be a matching pair: "(x)" and "(x]" both count, "(x" does not.
    if (!name.isEmpty() && kept(name.front()) && kept(name.back()))
        return name.front().category() == QChar::Punctuation_Open &&
               name.back().category() == QChar::Punctuation_Close;
    // A no-break space before "(x)" becomes a plain space here and is then trimmed, so the bracket
    // is the first character looked at.
    const QString shown = Vote::cleanName(name.toString()).trimmed();
    // Nothing is left of a name made only of spaces and invisible characters, and front() below
    // needs at least one element.
    if (shown.isEmpty())
        return false;
    // Joins surrogate pairs, so that each end is judged as a whole character.
    const QList<uint> units = shown.toUcs4();
    return QChar::category(char32_t(units.front())) == QChar::Punctuation_Open &&
           QChar::category(char32_t(units.back())) == QChar::Punctuation_Close;
}

QString shownName(const Side &side, const Row &row)
{
    // Abstention is settled before the name is read, so the quoting rule below applies to names
    // only.
    if (Side::isAbstention(row))
        return Texts::abstained();
    const QStringView name = side.name(row);
    return shownInQuotes(name) ? QLatin1Char('"') + name.toString() + QLatin1Char('"')
                               : name.toString();
}

Agreement agreementOf(std::optional<QStringView> first, std::optional<QStringView> second)
{
    // This must come first: with neither side present, the next test would answer OnlyFirst. Past
    // all three tests both values are there and may be read.
    if (!first && !second)
        return Agreement::NoVotes;
    if (!second)
        return Agreement::OnlyFirst;
    if (!first)
        return Agreement::OnlySecond;
    // The same name in another letter case is the same candidate, as the
    // ledger counts it.
    return Vote::sameName(*first, *second) ? Agreement::Agree : Agreement::Differ;
}

Agreement Results::agreement() const
{
    // The top row is asked for only when the side has votes. A tie plays no part: the one row that
    // top() gives stands for its side.
    const auto leader = [](const Side &side) -> std::optional<QStringView> {
        if (!side.hasVotes())
            return std::nullopt;
        return side.name(side.top());
    };
    return agreementOf(leader(sides[0]), leader(sides[1]));
}

QString agreementSentence(Agreement agreement, const QString &first, const QString &second)
{
    // The names are read only for Agree and Differ, so callers may pass empty texts otherwise.
    // Agree uses the first spelling even where the second differs in letter case.
    switch (agreement) {
    case Agreement::NoVotes:
        return Texts::noVotes();
    case Agreement::OnlyFirst:
        return Texts::onlyOne(1);
    case Agreement::OnlySecond:
        return Texts::onlyOne(2);
    case Agreement::Agree:
        return Texts::agree(first);
    case Agreement::Differ:
        return Texts::differ(first, second);
    }
    return QString();
}

QString agreementSentence(const Results &results)
{
    // A side without votes gives an empty text, which is never printed, since the agreement is
    // then one of the three that read no name.
    const auto shown = [&](int s) {
        const Side &side = results.sides[std::size_t(s)];
        return side.hasVotes() ? shownName(side, side.top()) : QString();
    };
    return agreementSentence(results.agreement(), shown(0), shown(1));
}

QString leaderText(const Results &results, int side)
{
    const Side &s = results.sides[std::size_t(side)];
    if (!s.hasVotes())
        return Texts::noLeader();
    const Row top = s.top();
    return s.topTied() ? Texts::tiedLeader(shownName(s, top), top.net())
                       : Texts::leader(shownName(s, top), top.net());
}

// Joins three sentences, or two when process 1 is led by abstention: how the leader of process 1
// did there, how process 2 voted on that name, and who leads process 2. The names come from
// shown(side, line), with sides and lines counted from 0.
QString explanation(const Results &results, const ShownName &shown)
{
    const Side &first = results.sides[Model::indexOf(Model::Process::First)];
    const Side &second = results.sides[Model::indexOf(Model::Process::Second)];
    // Both top rows are read below, so the text is empty unless both sides have votes.
    if (!first.hasVotes() || !second.hasVotes())
        return QString();
    const Row top = first.top();
    const QString name = shown(0, 0);
    QStringList sentences;
    sentences << (first.topTied() ? Texts::tiedMostVotes(name, first.topTiedCount(), top.net())
                                  : Texts::mostVotes(name, top.forCount, first.ballots()));
    // The same candidate in process 2, in any letter case, as the ledger counts it.
    const QStringView stored = first.name(top);
    std::optional<Row> there;
    // Walks process 2 from its first line and stops at the first match. With abstention on top the
    // condition fails at once and nothing is searched.
    for (qsizetype k = 0; k < second.size() && !there && !Side::isAbstention(top); ++k) {
        const Row row = second.row(k);
        if (Vote::sameName(second.name(row), stored))
            there = row;
    }
    if (Side::isAbstention(top)) {
        // Process 2 has no abstention: nothing to say of what its voters
        // did with it.
    } else if (!there) {
        sentences << Texts::notVotedOn(name);
    } else if (there->againstVotes() > there->forCount) {
        // Against votes are compared as a positive number: 3 for and 5 against is opposed, 5 for
        // and 3 against supported, and equal counts fall to the last branch.
        sentences << Texts::opposed(name, there->againstVotes(), there->forCount);
    } else if (there->againstVotes() < there->forCount) {
        sentences << Texts::supported(name, there->forCount, there->againstVotes());
    } else {
        sentences << Texts::evenlySplit(name, there->forCount);
    }
    // Both sides have votes here, so the only other outcome is Differ. The name is given in
    // process 2's spelling either way.
    if (results.agreement() == Agreement::Agree)
        sentences << Texts::stillLeads(shown(1, 0));
    else
        sentences << Texts::newLeader(shown(1, 0), second.top().net());
    return sentences.join(QLatin1Char(' '));
}

QString explanation(const Results &results)
{
    return explanation(results, [&results](int side, qsizetype line) {
        const Side &s = results.sides[std::size_t(side)];
        return shownName(s, s.row(line));
    });
}

} // namespace Report
