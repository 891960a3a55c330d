// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the windows show, in one place. Each goes through Qt's
// translation system with the window's name as its context.

#include "election/election.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace Windows::Texts {

namespace Shared {
// Done where it confirms a choice: the slate at setup, a vote on a ballot.
// The results and petition windows have their own, which only closes.
inline QString done()
{
    // Context, English text and the remark after it together form the key of a translation.
    // Changing one of them here without the translation files can lose the translation, and Qt
    // then returns the English text. The same holds for the other texts below.
    return QCoreApplication::translate("Shared", "Done", "button");
}
} // namespace Shared

namespace Setup {
inline QString title()
{
    return QCoreApplication::translate("formSetup", "Primaries (Setup)", "window title");
}
inline QString note()
{
    // Adjacent literals are joined before the lookup, so the line breaks in the code are not part
    // of the text, but the escaped quotes are.
    return QCoreApplication::translate(
        "formSetup",
        "Note: The defaults used here are just place-holders intended to help demonstrate "
        "difference between voting against a candidate and voting for \"the other\" candidate.");
}
inline QString selectParties()
{
    return QCoreApplication::translate("formSetup", "Select which parties to display:");
}
inline QString retain()
{
    return QCoreApplication::translate("formSetup", "Retain votes from previous runs");
}
inline QString clearBallots()
{
    return QCoreApplication::translate("formSetup", "Clear each ballot for the next voter");
}
// The number is put in after the translation, so one entry serves every row and a translator may
// move %1. For 3 the English result is "Candidate 3 name". The number is used as given, without
// adding 1.
inline QString candidateName(int k)
{
    return QCoreApplication::translate("formSetup", "Candidate %1 name",
                                       "accessible name of a text box; %1 is the row number")
        .arg(k);
}
// Worded apart from candidateName(), so that the two text boxes of one row can be told apart by
// ear.
inline QString partyName(int k)
{
    return QCoreApplication::translate("formSetup", "Party %1 name",
                                       "accessible name of a text box; %1 is the row number")
        .arg(k);
}
// Takes text instead of a number because a row without a party name passes its row number here. A
// single arg() call does not look at the inserted text again, so a party called "%1" stays as
// typed.
inline QString showParty(const QString &party)
{
    return QCoreApplication::translate(
               "formSetup", "Show party %1",
               "accessible name of a check box; %1 is the party's name, or its row number")
        .arg(party);
}
} // namespace Setup

namespace Election {
inline QString title()
{
    return QCoreApplication::translate("formVote", "Simulated Election", "window title");
}
inline QString designCaption()
{
    return QCoreApplication::translate("formVote", "This is a simulated election");
}
inline QString castVote()
{
    return QCoreApplication::translate("formVote", "Cast Vote", "button");
}
inline QString displayResults()
{
    return QCoreApplication::translate("formVote", "Display Results", "button");
}
// The eight paragraphs, an empty line (CR LF CR LF) between them.
QString introduction();
// Defined in texts.cpp like the introduction, not inline as its neighbours are.
QString resultsWarning();
} // namespace Election

namespace Ballot {
inline QString selection()
{
    return QCoreApplication::translate("Ballot", "Selection", "frame caption");
}
// The visible label, with its colon. The option and the box have names of their own below, as a
// screen reader needs to tell the two controls apart.
inline QString writeInLabel()
{
    return QCoreApplication::translate("Ballot", "Write-in Candidate:");
}
// Differs from the visible label by the missing colon and from writeInBox() by the missing "name",
// so the three are separate entries for a translator.
inline QString writeInOption()
{
    return QCoreApplication::translate("Ballot", "Write-in Candidate",
                                       "accessible name of the write-in option");
}
inline QString writeInBox()
{
    return QCoreApplication::translate("Ballot", "Write-in candidate name",
                                       "accessible name of the write-in box");
}
// Stands in for rowLabel() until the slate is known: row 2 reads "Candidate for the #2 Party:".
inline QString designRowLabel(int k)
{
    return QCoreApplication::translate(
               "Ballot", "Candidate for the #%1 Party:",
               "row label before the operator's slate is shown; %1 is the row number")
        .arg(k);
}
inline QString designOption(int k)
{
    return QCoreApplication::translate(
               "Ballot", "Candidate #%1",
               "option before the operator's slate is shown; %1 is the row number")
        .arg(k);
}
// The party is inserted without trimming or change of case, so the label shows just what the slate
// holds.
inline QString rowLabel(const QString &party)
{
    return QCoreApplication::translate(
               "Ballot", "Candidate for the %1 party:",
               "row label; %1 is the party's name exactly as the operator typed it")
        .arg(party);
}
inline QString noneOfTheAbove()
{
    // The same text, context and comment as in Model::Election::choice, which
    // takes the translated box text as this vote too.
    return QCoreApplication::translate("Ballot", "None of the Above",
                                       "the write-in box's text for a vote for nobody");
}
// The quoted name as the voter confirms it: the vote for nobody in the
// voter's language, though it is recorded under its English form.
inline QString shownQuotedName(const Model::Choice &choice)
{
    // The test is made on the recorded English name, not on the translated one, so it works in
    // every language. The quotes are added here because noneOfTheAbove() comes without them.
    if (choice.name == Model::Election::NoneOfTheAbove)
        return QLatin1Char('"') + noneOfTheAbove() + QLatin1Char('"');
    return choice.quotedName;
}
// The quotes must already be part of the argument, as shownQuotedName() returns it; the text adds
// none. The CR LF inside the source text keeps the question on a line of its own, also in a
// translation that repeats it.
inline QString voteFor(const QString &quotedName)
{
    return QCoreApplication::translate(
               "Ballot", "You have placed your vote for %1\r\nAccept this vote and continue?.",
               "confirmation; %1 is the name in double quotes")
        .arg(quotedName);
}
inline QString voteAgainst(const QString &quotedName)
{
    return QCoreApplication::translate(
               "Ballot",
               "You have placed your vote for against %1\r\nAccept this vote and continue?.",
               "confirmation of a vote against; %1 is the name in double quotes")
        .arg(quotedName);
}
// The abstention has no name to fill in, so it needs a text of its own rather than voteFor() with
// an empty name.
inline QString abstention()
{
    return QCoreApplication::translate(
        "Ballot", "You have chosen not to vote for any candidate.\r\nAccept this decision and "
                  "continue?");
}
// After the instructions, what a screen reader reads as a ballot opens: what
// Done would vote for.
inline QString selectedCandidate(const QString &name)
{
    // The name goes in without quotes, unlike in the confirmations, as this text is read out.
    return QCoreApplication::translate("Ballot", "Selected: %1",
                                       "read when a ballot opens; %1 is the selected "
                                       "candidate's name")
        .arg(name);
}
// What the voter typed is inserted by a single arg() call, so a "%1" typed into the box is read as
// it stands.
inline QString selectedWriteIn(const QString &text)
{
    return QCoreApplication::translate("Ballot", "Selected: Write-in Candidate, typed: %1",
                                       "read when a ballot opens; %1 is the write-in box's text")
        .arg(text);
}
// Used in place of selectedWriteIn() for an empty box, where "typed:" would be followed by
// silence.
inline QString selectedWriteInEmpty()
{
    return QCoreApplication::translate("Ballot", "Selected: Write-in Candidate, nothing typed",
                                       "read when a ballot opens with an empty write-in box");
}
inline QString writeInCut(int limit)
{
    return QCoreApplication::translate(
               "Ballot",
               "A name can have at most %1 characters. What was pasted has been cut to fit.",
               "message after a paste into the write-in box; %1 is the number of characters")
        .arg(QLocale().toString(limit));
}
} // namespace Ballot

namespace Process1 {
inline QString title()
{
    return QCoreApplication::translate("formProcess1", "Cast Vote - Process #1", "window title");
}
// Each process has its own context, so the two ballots can be translated independently even where
// their wording is alike.
inline QString instruction()
{
    return QCoreApplication::translate(
        "formProcess1", "Please select a candidate and then click the \"Done\" button.");
}
} // namespace Process1

namespace Process2 {
inline QString title()
{
    return QCoreApplication::translate("formProcess2", "Cast Vote - Process #2", "window title");
}
// Only the first part of the instructions for this ballot; thenDone() supplies the closing step as
// a separate text.
inline QString instruction()
{
    return QCoreApplication::translate(
        "formProcess2",
        "Please indicate the type of vote you would like to cast,  and select a candidate.");
}
inline QString thenDone()
{
    return QCoreApplication::translate("formProcess2", "Then click the \"Done\" button.");
}
// The caption of a choice on the ballot, without a name. Ballot::voteFor() is the confirmation
// that follows and takes the name, so the namespace matters when calling either.
inline QString voteFor()
{
    return QCoreApplication::translate("formProcess2",
                                       "This is a vote \"for\" the indicated candidate.");
}
inline QString voteAgainst()
{
    return QCoreApplication::translate("formProcess2",
                                       "This is a vote \"against\" the indicated candidate.");
}
// What the for and against options are read out under.
inline QString voteType()
{
    return QCoreApplication::translate("formProcess2", "Type of vote",
                                       "accessible name of the for/against options");
}
} // namespace Process2

namespace Results {
// A context apart from the "Shared" one lets a translation say "Close" here and something like
// "Confirm" on a ballot.
inline QString done()
{
    return QCoreApplication::translate("formResults", "Done", "button that closes the window");
}
inline QString title()
{
    return QCoreApplication::translate("formResults", "Results of Simulated Election",
                                       "window title");
}
inline QString process1()
{
    return QCoreApplication::translate("formResults", "Process #1");
}
inline QString process2()
{
    return QCoreApplication::translate("formResults", "Process #2");
}
// Names the list for a screen reader, and so says "results", which the caption process1() leaves
// out.
inline QString process1List()
{
    return QCoreApplication::translate("formResults", "Process #1 results", "accessible name");
}
inline QString process2List()
{
    return QCoreApplication::translate("formResults", "Process #2 results", "accessible name");
}
inline QString petition()
{
    return QCoreApplication::translate("formResults", "Petition", "button");
}
inline QString copyResults()
{
    return QCoreApplication::translate("formResults", "Copy Results", "context menu");
}
// The ellipsis marks a command that asks for more before it acts. The dialog's title below does
// without it, hence two entries.
inline QString saveReport()
{
    return QCoreApplication::translate("formResults", "Save Report…", "context menu");
}
inline QString saveReportTitle()
{
    return QCoreApplication::translate("formResults", "Save Report", "file dialog title");
}
// The extension is part of the translated text, so a translation has to keep ".pdf" for the
// suggested name to match the report's format.
inline QString reportFileName()
{
    return QCoreApplication::translate("formResults", "results.pdf",
                                       "suggested file name of a saved report");
}
// An entry of the results as a screen reader says it. Built in one arg()
// call: a name holding "%3" is read as that name.
inline QString spokenEntry(qint64 rank, const QString &name, qint64 forCount, qint64 againstVotes,
                           qint64 net)
{
    // Rank 2 with 5 for and 3 against reads "2, Ann, 5 for, 3 against, net 2". The net is passed
    // in, not worked out here, so the caller must keep the three figures consistent.
    // QString::number() writes them without digit grouping.
    return QCoreApplication::translate("formResults", "%1, %2, %3 for, %4 against, net %5",
                                       "a results entry read aloud: rank, name, for votes, "
                                       "against votes, for minus against")
        .arg(QString::number(rank), name, QString::number(forCount), QString::number(againstVotes),
             QString::number(net));
}
// A process 1 entry: that ballot has for votes only. English, the source
// language, has no plural forms of its own: one vote has a text of its own.
inline QString spokenVotes(qint64 rank, const QString &name, int votes)
{
    // Only exactly 1 takes this path; 0 goes on to the plural text and reads "0 votes".
    if (votes == 1) {
        return QCoreApplication::translate("formResults", "%1, %2, 1 vote",
                                           "a process 1 results entry with one vote read "
                                           "aloud: rank, name")
            .arg(QString::number(rank), name);
    }
    // translate() itself replaces %n and picks the plural form, before arg() runs. A name that
    // holds "%n" is therefore left alone. The remaining two values go in with one call, which
    // protects a name holding "%2" as well.
    return QCoreApplication::translate("formResults", "%1, %2, %n votes",
                                       "a process 1 results entry read aloud: rank, name, "
                                       "number of votes",
                                       votes)
        .arg(QString::number(rank), name);
}
// Spoken in place of the empty name under which an abstention is stored; without it a listener
// would hear only a gap between rank and votes.
inline QString spokenAbstained()
{
    return QCoreApplication::translate("formResults", "abstained",
                                       "the abstention line's name, read aloud");
}
// Returned with %1 still open: the caller fills in the finished entry. "1, Ann, 5 votes" becomes
// "1, Ann, 5 votes, tied at the top".
inline QString spokenTiedAtTheTop()
{
    return QCoreApplication::translate("formResults", "%1, tied at the top",
                                       "%1 is a results entry read aloud");
}
// Also returned with %1 open, for entries that share a net further down. The caller tests for the
// top first, so an entry gets one of the two endings, not both.
inline QString spokenTied()
{
    return QCoreApplication::translate("formResults", "%1, tied",
                                       "%1 is a results entry read aloud; another entry has the "
                                       "same net");
}
// Under a list whose top is tied, and in the window's description.
inline QString tiedAtTheTop(int process, int lines, qint64 net)
{
    // The line count goes to %n and selects the plural form; nullptr fills the place of the
    // translator's remark, which comes before it. The two arg() calls may be chained because a
    // number cannot bring in a new place marker. For 2, 3 and -1 the result is "Process #2: 3
    // lines tied at the top, each with net -1."
    return QCoreApplication::translate("formResults",
                                       "Process #%1: %n lines tied at the top, each with net %2.",
                                       nullptr, lines)
        .arg(process)
        .arg(net);
}
inline QString present()
{
    return QCoreApplication::translate("formResults", "Present",
                                       "context menu: the results full screen, for a room");
}
} // namespace Results

namespace Presentation {
inline QString accessibleName()
{
    return QCoreApplication::translate("Presentation", "Presentation of the results",
                                       "accessible name of the full-screen view");
}
inline QString more(qsizetype count)
{
    // Qt's plural lookup takes an int, hence the cast. The English wording suits any number, so 1
    // needs no text of its own, unlike in spokenVotes().
    return QCoreApplication::translate("Presentation", "… and %n more", "lines after this page",
                                       int(count));
}
// Explains the signs used beside the figures and bars. They are part of the translated text, so a
// change of sign in the drawing has to be made here and in each translation too.
inline QString legend()
{
    return QCoreApplication::translate("Presentation",
                                       "+ votes for   − votes against   ┃ net support",
                                       "keep the signs + − ┃ as they are");
}
// Names the keys in plain text, with no link to the code that handles them, so the two must be
// changed together.
inline QString hint()
{
    return QCoreApplication::translate("Presentation",
                                       "Space: next part   Home: everything   Esc: leave",
                                       "the keys of the presentation");
}
// Wraps figures that are already formatted, and so takes text rather than counts.
inline QString leaderFigures(const QString &figures)
{
    return QCoreApplication::translate("Presentation", "%1, leader",
                                       "%1 is a line's figures; the line leads its process")
        .arg(figures);
}
// What a screen reader says when a process is revealed: its leader, then
// each line in order.
inline QString spokenLine(qsizetype place, const QString &name, const QString &figures)
{
    // The place can be filled in by a call of its own, as a number holds no marker. Name and
    // figures share the second call, so a name such as "%3" is not replaced by the figures.
    return QCoreApplication::translate("Presentation", "%1, %2, %3",
                                       "place, name and figures of a line, read out")
        .arg(place)
        .arg(name, figures);
}
} // namespace Presentation

namespace Petition {
inline QString done()
{
    return QCoreApplication::translate("formPetition", "Done", "button that closes the window");
}
inline QString title()
{
    return QCoreApplication::translate("formPetition", "Form1", "window title");
}
// The petition's statement, kept as one entry so that a translator can reorder the whole sentence.
inline QString text()
{
    return QCoreApplication::translate(
        "formPetition",
        "This is a simple petition to enhance the electoral process by giving the people as "
        "much opportunity to vote against someone as they have to vote for someone.");
}
inline QString sign()
{
    return QCoreApplication::translate("formPetition", "Sign the Petition", "button");
}
// Asks for the name and goes with nameTitle(); zipPrompt() and zipTitle() form the second such
// pair.
inline QString namePrompt()
{
    return QCoreApplication::translate(
        "formPetition",
        "If you would like to sign the petition, please enter your full legal name here.");
}
inline QString nameTitle()
{
    return QCoreApplication::translate("formPetition", "Signature - Name");
}
inline QString zipPrompt()
{
    return QCoreApplication::translate(
        "formPetition", "Please input your home zip code here to distinguish you from anyone "
                        "else who may have the same legal name.");
}
inline QString zipTitle()
{
    return QCoreApplication::translate("formPetition", "Signature - Zip");
}
// The question is whether to start over, so "yes" leads back to the name and "no" enters the name
// without a zip code. A caller that swapped the answers would do the opposite of what the signer
// chose.
inline QString noZip()
{
    return QCoreApplication::translate(
        "formPetition",
        "You didn't enter a zip code.  You may have your name entered without a zip code, or "
        "you may start over and re-enter your name and zip code.\r\n\r\nWould you like to "
        "start over?");
}
inline QString aborted()
{
    return QCoreApplication::translate("formPetition", "Signing aborted.");
}
// The count is inserted as plain digits: 12 gives "That's 12 so far. Thank you very much!"
inline QString thanks(int count)
{
    return QCoreApplication::translate("formPetition", "That's %1 so far. Thank you very much!",
                                       "%1 is the number of signatures")
        .arg(count);
}
} // namespace Petition

namespace Program {
// Names the folder because the lock concerns the data files in it, which helps to find the copy
// that is already using them.
inline QString alreadyRunning(const QString &directory)
{
    return QCoreApplication::translate(
               "Program",
               "Ballotine is already running with its data files in %1.\r\n\r\nPlease use that "
               "copy: two copies would overwrite each other's votes. This one will close now.",
               "%1 is the data folder")
        .arg(directory);
}
// Both values go in with one arg() call. With two calls, a folder whose name contains "%2" would
// have the reason written into its path.
inline QString cannotLock(const QString &directory, const QString &reason)
{
    return QCoreApplication::translate(
               "Program",
               "Ballotine cannot lock its data folder %1: %2.\r\n\r\nWithout that lock a second "
               "copy could use the same files and overwrite this one's votes, so this one will "
               "close now.",
               "%1 is the folder, %2 the system's reason")
        .arg(directory, reason);
}
inline QString noGuide()
{
    return QCoreApplication::translate("Program",
                                       "The guide is not installed with this copy of Ballotine.");
}
// The path is shown so that the reader can still open the guide by hand when no browser could be
// started.
inline QString guideNotOpened(const QString &path)
{
    return QCoreApplication::translate(
               "Program", "No browser could open the guide. It is the file %1.", "%1 is its path")
        .arg(path);
}
} // namespace Program

} // namespace Windows::Texts
