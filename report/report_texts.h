// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text of the reports, each through Qt's translation system.

#include <QCoreApplication>
#include <QString>

namespace Report::Texts {

// The lookup happens at each call, so a language installed later shows at the next call. Context,
// source text and comment together form the key: changing one of them here leaves the string in
// English until the translation files follow.
inline QString title()
{
    return QCoreApplication::translate("Report", "Results of Simulated Election", "report title");
}
// Takes the process number, 1 or 2, not an index into Results::sides, which starts at 0.
inline QString process(int number)
{
    return QCoreApplication::translate("Report", "Process #%1", "%1 is 1 or 2").arg(number);
}
inline QString abstained()
{
    // The round brackets must survive translation: shownInQuotes picks out names in brackets, so
    // that a candidate's name cannot pass for this label.
    return QCoreApplication::translate("Report", "(abstained)", "the abstention line's name");
}
inline QString noVotes()
{
    return QCoreApplication::translate("Report", "No votes have been recorded yet.");
}
// Here number is the process that has votes, not the empty one.
inline QString onlyOne(int number)
{
    return QCoreApplication::translate(
               "Report", "Only process #%1 has votes so far, so there is nothing to compare yet.")
        .arg(number);
}
// Names are inserted as given, so the abstention label and the quotes from shownName must already
// be in place.
inline QString agree(const QString &leader)
{
    return QCoreApplication::translate("Report", "The two processes agree: %1 leads both.",
                                       "%1 is the leader's name")
        .arg(leader);
}
inline QString differ(const QString &first, const QString &second)
{
    // Both names go into one arg call, which fills the markers in a single pass. With chained
    // calls, a first name containing "%2" would have the second name put inside it.
    return QCoreApplication::translate(
               "Report", "The two processes disagree: %1 leads process #1, %2 leads process #2.")
        .arg(first, second);
}
// What the votes against did: a sentence on process 1's leader, one on what
// process 2's voters did with that name, and one on whether it still leads.
inline QString mostVotes(const QString &name, qint64 votes, qint64 ballots)
{
    // translate replaces %n and picks the plural form before arg runs, so a "%n" inside a name
    // stays as it is. Votes 5 of ballots 12 gives "(5 of 12)".
    return QCoreApplication::translate("Report", "%1 had the most votes in process #1 (%n of %2).",
                                       "%1 is the leader's name, %2 the ballots of process 1",
                                       int(votes))
        .arg(name, QString::number(ballots));
}
inline QString tiedMostVotes(const QString &name, qsizetype names, qint64 votes)
{
    // The plural follows the number of tied names, not their votes: 3 names with 4 votes give "3
    // names tie" and "(4 each)".
    return QCoreApplication::translate(
               "Report",
               "%n names tie for the most votes in process #1 (%2 each); %1 is ranked first.",
               "%1 is the name ranked first, %2 the votes each has", int(names))
        .arg(name, QString::number(votes));
}
// The larger count comes first here and in supported, so the two take their counts in opposite
// order. Both are qint64, so the compiler does not notice a swap. The against count is printed
// with its sign, so it must be passed as 0 or more, unlike the ledger's 0 or less.
inline QString opposed(const QString &name, qint64 against, qint64 forCount)
{
    return QCoreApplication::translate(
               "Report",
               "In process #2, %n voted against %1 and %2 for: more voters opposed than "
               "supported this name.",
               "%1 is the name, %n the votes against, %2 the votes for", int(against))
        .arg(name, QString::number(forCount));
}
inline QString supported(const QString &name, qint64 forCount, qint64 against)
{
    return QCoreApplication::translate(
               "Report",
               "In process #2, %n voted for %1 and %2 against: more voters supported than "
               "opposed this name.",
               "%1 is the name, %n the votes for, %2 the votes against", int(forCount))
        .arg(name, QString::number(against));
}
// One number serves both sides, so the caller must have found them equal. For 0 it would read "0
// each"; notVotedOn words that case.
inline QString evenlySplit(const QString &name, qint64 each)
{
    return QCoreApplication::translate(
               "Report", "In process #2, as many voters voted against %1 as for: %n each.",
               "%1 is the name", int(each))
        .arg(name);
}
inline QString notVotedOn(const QString &name)
{
    return QCoreApplication::translate("Report", "In process #2, no voter voted for or against %1.")
        .arg(name);
}
inline QString stillLeads(const QString &name)
{
    return QCoreApplication::translate(
               "Report", "The votes against did not change the leader: %1 leads process #2 too.")
        .arg(name);
}
// The net is printed as passed, with a minus sign when it is negative.
inline QString newLeader(const QString &name, qint64 net)
{
    return QCoreApplication::translate(
               "Report", "The votes against changed the leader: %1 leads process #2, with net %2.")
        .arg(name, QString::number(net));
}
inline QString leader(const QString &name, qint64 net)
{
    return QCoreApplication::translate("Report", "Leader: %1 (net %2)")
        .arg(name, QString::number(net));
}
// Has the same figures as leader, but tells the reader that the first place came from the ranking
// and not from a higher net.
inline QString tiedLeader(const QString &name, qint64 net)
{
    return QCoreApplication::translate(
               "Report", "Leader: %1 (net %2), tied at the top: the ranking puts it first")
        .arg(name, QString::number(net));
}
inline QString noLeader()
{
    return QCoreApplication::translate("Report", "No votes");
}
// A process 1 line's figures, beside its bar: process 1 counts votes for only.
inline QString votes(qint64 count)
{
    // English has no plural forms of its own to read.
    if (count == 1)
        return QCoreApplication::translate("Report", "1 vote", "beside a process 1 bar");
    // Without a loaded translation, %n is filled in but the noun stays plural, which is why 1 is
    // handled above. A count of 0 gives "0 votes".
    return QCoreApplication::translate("Report", "%n votes", "beside a process 1 bar", int(count));
}
inline QString figures(qint64 forCount, qint64 againstVotes, qint64 net)
{
    // Chaining is harmless with numbers, which cannot contain a marker. The net is not worked out
    // here: 7, 3 and 4 give "7 for, 3 against, net 4".
    return QCoreApplication::translate("Report", "%1 for, %2 against, net %3")
        .arg(forCount)
        .arg(againstVotes)
        .arg(net);
}
inline QString more(qsizetype count)
{
    // The nullptr stands for no translator comment; it is needed to reach the count parameter
    // after it.
    return QCoreApplication::translate(
        "Report", "… and %n more (the CSV or JSON report lists them all)", nullptr, int(count));
}
inline QString columns()
{
    // A translation must keep the four tabs and the order of the heads, or they no longer match
    // the columns.
    return QCoreApplication::translate("Report", "Rank\tFor\tAgainst\tNet\tName",
                                       "plain text column heads, tab separated");
}
// The extensions, as "%1 or %2" joins the last one on.
inline QString orList(const QString &first, const QString &last)
{
    // With "a, b" as first and "c" as last this gives "a, b or c".
    return QCoreApplication::translate("Report", "%1 or %2", "the last of a list of choices")
        .arg(first, last);
}
// Not inline, so code that calls unknownFormat needs its definition at link time.
QString extensionListText();
inline QString unknownFormat(const QString &file)
{
    return QCoreApplication::translate("Report",
                                       "Cannot tell the format of %1: the name must end in %2.",
                                       "%2 lists the extensions")
        .arg(file, extensionListText());
}
// The file dialog's line for a format's files, named by its extension
// (without the dot, lower case); empty for an extension no report has.
inline QString dialogFilter(QLatin1StringView extension)
{
    // The inner struct matches the braced pair of source and comment that QT_TRANSLATE_NOOP3
    // expands to.
    struct Filter {
        QLatin1StringView extension;
        struct {
            const char *source;
            const char *comment;
        } text;
    };
    // The macro only marks the strings for extraction. Translating them in this static table would
    // fix the language at first use, so that waits for the matching entry below.
    static constexpr Filter filters[] = {
        {QLatin1StringView("pdf"),
         QT_TRANSLATE_NOOP3("Report", "PDF document (*.pdf)",
                            "file dialog filter; keep the pattern in brackets")},
        {QLatin1StringView("svg"),
         QT_TRANSLATE_NOOP3("Report", "SVG picture (*.svg)",
                            "file dialog filter; keep the pattern in brackets")},
        {QLatin1StringView("png"),
         QT_TRANSLATE_NOOP3("Report", "PNG picture (*.png)",
                            "file dialog filter; keep the pattern in brackets")},
        {QLatin1StringView("csv"),
         QT_TRANSLATE_NOOP3("Report", "CSV table (*.csv)",
                            "file dialog filter; keep the pattern in brackets")},
        {QLatin1StringView("json"),
         QT_TRANSLATE_NOOP3("Report", "JSON data (*.json)",
                            "file dialog filter; keep the pattern in brackets")},
        {QLatin1StringView("txt"),
         QT_TRANSLATE_NOOP3("Report", "Plain text (*.txt)",
                            "file dialog filter; keep the pattern in brackets")},
    };
    for (const Filter &filter : filters) {
        // The comparison is exact: "PDF" and ".pdf" both fall through to the empty string.
        if (filter.extension == extension)
            return QCoreApplication::translate("Report", filter.text.source, filter.text.comment);
    }
    return QString();
}
inline QString legendFor()
{
    return QCoreApplication::translate("Report", "votes for", "legend of the bars");
}
inline QString legendAgainst()
{
    return QCoreApplication::translate("Report", "votes against", "legend of the bars");
}
inline QString continued(int page)
{
    // Repeats the wording of title in a string of its own, so a change to one needs the same
    // change in the other.
    return QCoreApplication::translate("Report", "Results of Simulated Election, page %1",
                                       "heading of the report's later pages")
        .arg(page);
}
inline QString madeFrom(const QString &when, const QString &folder)
{
    return QCoreApplication::translate("Report", "Made %1 from the data folder \"%2\"",
                                       "%1 is the date and time, %2 the folder's name")
        .arg(when, folder);
}
inline QString made(const QString &when)
{
    return QCoreApplication::translate("Report", "Made %1", "%1 is the date and time").arg(when);
}
inline QString processBallots(int number, qint64 ballots)
{
    return QCoreApplication::translate("Report", "Process #%1, ballots: %2",
                                       "the heading of a process, with its number of ballots")
        .arg(number)
        .arg(ballots);
}
inline QString cannotWrite(const QString &file, const QString &reason)
{
    // The reason lands after a colon and before a full stop, so it should be a clause without its
    // own full stop, as isFolder is worded.
    return QCoreApplication::translate("Report", "Cannot write the report to %1: %2.")
        .arg(file, reason);
}
inline QString isFolder()
{
    return QCoreApplication::translate("Report", "it is a folder");
}
inline QString isDataFile(const QString &file)
{
    return QCoreApplication::translate(
               "Report", "Cannot write the report to %1: it is one of the data files.")
        .arg(file);
}
inline QString folderUnreadable(const QString &folder)
{
    return QCoreApplication::translate("Report", "Cannot read the data folder %1.").arg(folder);
}
inline QString fileUnreadable(const QString &message)
{
    // No full stop is added after the message, so it brings its own punctuation.
    return QCoreApplication::translate("Report", "Cannot read the data: %1",
                                       "%1 is the reason the file could not be read")
        .arg(message);
}
inline QString notAFile(const QString &path)
{
    return QCoreApplication::translate("Report", "%1 is not a file.").arg(path);
}

} // namespace Report::Texts
