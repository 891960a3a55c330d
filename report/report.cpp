#include "report/report.h"

#include "ledger/vote.h"
#include "platform/host.h"
#include "report/report_texts.h"
#include "storage/file.h"

#include <QDir>
#include <QFileInfo>

namespace Report {

Row Side::row(qsizetype k) const
{
    const Vote::Span line = lines[std::size_t(k)];
    const QStringView all(ranked);
    Row row = Vote::ReadLine(all.sliced(line.begin, line.length), line.begin);
    const QStringView name = Vote::Unquoted(all.sliced(row.name.begin, row.name.length));
    row.name = {name.utf16() - all.utf16(), name.size()};
    return row;
}

qsizetype Side::topTiedCount() const
{
    if (!tiedCount) {
        // Ranked in falling order: the end of the top's run found by halving.
        qsizetype count = 0;
        if (hasVotes()) {
            const qint64 top = row(0).net();
            qsizetype end = size();
            for (count = 1; count < end;) {
                const qsizetype middle = count + (end - count) / 2;
                if (row(middle).net() == top)
                    count = middle + 1;
                else
                    end = middle;
            }
        }
        tiedCount = count;
    }
    return *tiedCount;
}

qint64 Side::ballots() const
{
    if (!ballotCount) {
        qint64 sum = 0;
        for (const Row &r : rows())
            sum += std::max<qint64>(r.forCount, 0) + std::max<qint64>(r.againstVotes(), 0);
        ballotCount = sum;
    }
    return *ballotCount;
}

namespace {

// The ranking already finds where every line lies and the largest counts.
Side sideOf(const QString &tally, BarScale &scale)
{
    Side side;
    Vote::RankedLines lines;
    side.ranked = Vote::SortTally(tally, lines);
    scale.include(lines.mostFor, -lines.mostAgainst);
    side.lines = std::move(lines.spans);
    return side;
}

// Load failures come as the storage layer's message; a report keeps the
// first one as its reason and shows nothing.
class ReadingHost : public Platform::Host {
public:
    QString failure;
    Platform::Answer messageBox(const QString &text, Platform::Buttons, const QString &) override
    {
        if (failure.isEmpty())
            failure = text;
        return Platform::Answer::Cancel;
    }
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void beep() override {}
    float secondsSinceMidnight() override { return 0; }
    void nap(int) override {}
    QString dataDirectory() override { return QString(); }
};

} // namespace

Results fromTallies(const QString &tally1, const QString &tally2)
{
    Results results;
    results.sides[0] = sideOf(tally1, results.scale);
    results.sides[1] = sideOf(tally2, results.scale);
    results.made = QDateTime::currentDateTime();
    return results;
}

std::optional<Results> fromDataFolder(const QString &folder, QString *error)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        *error = Texts::folderUnreadable(QDir::toNativeSeparators(folder));
        return std::nullopt;
    }
    QString tallies[2];
    const QString names[2] = {File::Tally1FileName, File::Tally2FileName};
    for (int k = 0; k < 2; ++k) {
        const QString path = File::JoinPath(folder, names[k]);
        const QFileInfo file(path);
        // The program would take a folder or a pipe here for no file at all;
        // a report must not pass it off as an election without votes.
        if (file.exists() && !file.isFile()) {
            *error = Texts::notAFile(QDir::toNativeSeparators(path));
            return std::nullopt;
        }
        ReadingHost host;
        tallies[k] = File::DataFile(path).load(host);
        if (!host.failure.isEmpty()) {
            *error = Texts::fileUnreadable(host.failure);
            return std::nullopt;
        }
    }
    Results results = fromTallies(tallies[0], tallies[1]);
    results.source = folderName(folder);
    return results;
}

QString folderName(const QString &folder)
{
    const QString name = QFileInfo(QDir(folder).absolutePath()).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(QDir(folder).absolutePath()) : name;
}

bool shownInQuotes(QStringView name)
{
    // The first and last characters that show, spaces and invisible ones
    // aside; brackets of any script count.
    const QString shown = Vote::CleanName(name.toString()).trimmed();
    if (shown.isEmpty())
        return false;
    const QList<uint> units = shown.toUcs4();
    return QChar::category(char32_t(units.front())) == QChar::Punctuation_Open &&
           QChar::category(char32_t(units.back())) == QChar::Punctuation_Close;
}

QString shownName(const Side &side, const Row &row)
{
    if (Side::isAbstention(row))
        return Texts::abstained();
    const QStringView name = side.name(row);
    return shownInQuotes(name) ? QLatin1Char('"') + name.toString() + QLatin1Char('"')
                               : name.toString();
}

Agreement agreementOf(std::optional<QStringView> first, std::optional<QStringView> second)
{
    if (!first && !second)
        return Agreement::NoVotes;
    if (!second)
        return Agreement::OnlyFirst;
    if (!first)
        return Agreement::OnlySecond;
    // The same name in another letter case is the same candidate, as the
    // ledger counts it.
    return Vote::SameName(*first, *second) ? Agreement::Agree : Agreement::Differ;
}

Agreement Results::agreement() const
{
    const auto leader = [](const Side &side) -> std::optional<QStringView> {
        if (!side.hasVotes())
            return std::nullopt;
        return side.name(side.top());
    };
    return agreementOf(leader(sides[0]), leader(sides[1]));
}

QString agreementSentence(Agreement agreement, const QString &first, const QString &second)
{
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

} // namespace Report
