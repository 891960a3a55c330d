// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own texts exactly as users must see them, odd spelling and
// spacing included: the one table the tests compare against.
#pragma once

#include <QString>
#include <QStringList>

namespace Expected {

// The same word stands in quotes inside process1Instruction and process2ThenDone, so a change to
// the button's text touches those too.
inline const QString done = QStringLiteral("Done");
inline const QString applicationTitle = QStringLiteral("Ballotine");

// The setup window.
inline const QString setupTitle = QStringLiteral("Primaries (Setup)");
// Adjacent literals join with nothing between them, so the space that ends a piece is part of the
// text. Here it keeps "demonstrate" and "difference" apart.
inline const QString setupNote = QStringLiteral(
    "Note: The defaults used here are just place-holders intended to help demonstrate "
    "difference between voting against a candidate and voting for \"the other\" candidate.");
inline const QString selectParties = QStringLiteral("Select which parties to display:");
inline const QString retain = QStringLiteral("Retain votes from previous runs");

// The election window.
inline const QString electionTitle = QStringLiteral("Simulated Election");
// The last entry of the introduction names this button, and both ballot titles begin with the same
// words.
inline const QString castVote = QStringLiteral("Cast Vote");
inline const QString displayResults = QStringLiteral("Display Results");
// Eight entries in the order they are compared. A comma between QStringLiterals starts a new
// entry, while the pieces inside one run on as a single string without line breaks.
inline const QStringList introduction = {
    QStringLiteral("This is an election simulation, designed to demonstrate a point."),
    QStringLiteral("Pretend, for the sake of this demonstration, that an election is taking place "
                   "in which a leader is to be chosen for the planet Earth, and that scientists "
                   "have somehow come up with a way to bring one single person from any point in "
                   "time to the present, making every historical figure a potential candidate."),
    QStringLiteral("In this hypothetical scenario, the primaries have already been held and the "
                   "top parties have chosen their candidates."),
    QStringLiteral("The first voting process presented to you is based on the one currently in "
                   "use in the United States of America."),
    QStringLiteral(
        "You will also be given a chance to vote using a second, slightly modified process."),
    QStringLiteral("Try to make the best choice you can using each of the two processes."),
    QStringLiteral("Votes cast through each voting processes will be counted to demonstrate how "
                   "the difference between them can effect the results."),
    QStringLiteral("When you are ready to cast your vote, please click the Cast Vote button to "
                   "begin the first voting process."),
};
// Two spaces follow "vote." in the middle of the text, and two CR LF pairs leave a blank line
// before the question. A comparison is exact, so a single space or a bare line feed would not
// match.
inline const QString resultsWarning =
    QStringLiteral("Please do not view the results until everyone present has had a chance to "
                   "vote.  If you do decide to view the results early, then please do so only "
                   "after you have cast your own vote, so as not to skew the results.\r\n\r\n"
                   "View the results now?");

// The ballots.
inline const QString process1Title = QStringLiteral("Cast Vote - Process #1");
// Differs from the first title only in its digit. The part after the dash is also the text of
// process2Heading.
inline const QString process2Title = QStringLiteral("Cast Vote - Process #2");
inline const QString process1Instruction =
    QStringLiteral("Please select a candidate and then click the \"Done\" button.");
// Two spaces follow the comma. The step about the button is not in this string but in
// process2ThenDone, while process1Instruction holds both steps in one.
inline const QString process2Instruction = QStringLiteral(
    "Please indicate the type of vote you would like to cast,  and select a candidate.");
inline const QString process2ThenDone = QStringLiteral("Then click the \"Done\" button.");
// The quotes around "for" are part of the text, as are those around "against" in the next one.
inline const QString voteForOption =
    QStringLiteral("This is a vote \"for\" the indicated candidate.");
inline const QString voteAgainstOption =
    QStringLiteral("This is a vote \"against\" the indicated candidate.");
inline const QString selection = QStringLiteral("Selection");
inline const QString writeInLabel = QStringLiteral("Write-in Candidate:");
inline const QString noneOfTheAbove = QStringLiteral("None of the Above");
// The party goes in unchanged: "Green" gives "Candidate for the Green party:". An empty party
// leaves the two spaces around it side by side.
inline QString rowLabel(const QString &party)
{
    return QStringLiteral("Candidate for the ") + party + QStringLiteral(" party:");
}
// Adds no quotes, so the caller passes the name with its own: "A" in quotes gives a first line
// ending in the quoted name, then CR LF and the question.
inline QString acceptVoteFor(const QString &quotedName)
{
    return QStringLiteral("You have placed your vote for ") + quotedName +
           QStringLiteral("\r\nAccept this vote and continue?.");
}
// The lead-in is this text's own and can't be made by swapping one word of acceptVoteFor; the
// second line is the same in both.
inline QString acceptVoteAgainst(const QString &quotedName)
{
    return QStringLiteral("You have placed your vote for against ") + quotedName +
           QStringLiteral("\r\nAccept this vote and continue?.");
}
// This question ends in a plain question mark, where the two above have a full stop after it, so
// the three can't share one ending.
inline const QString acceptAbstention =
    QStringLiteral("You have chosen not to vote for any candidate.\r\n"
                   "Accept this decision and continue?");
// Takes the name already in quotes, like the accept texts, but ends with a request instead of a
// question.
inline QString voteAtLimit(const QString &quotedName)
{
    return QStringLiteral("This vote could not be recorded: the count for ") + quotedName +
           QStringLiteral(" has reached its limit.\r\nPlease make another choice.");
}

// The results and the petition.
inline const QString resultsTitle = QStringLiteral("Results of Simulated Election");
// Shorter than the ballot's title, which puts "Cast Vote - " in front of the same words.
inline const QString process1Heading = QStringLiteral("Process #1");
inline const QString process2Heading = QStringLiteral("Process #2");
inline const QString petitionButton = QStringLiteral("Petition");
// The window's title is this literal word and does not follow petitionButton.
inline const QString petitionTitle = QStringLiteral("Form1");
inline const QString petitionText =
    QStringLiteral("This is a simple petition to enhance the electoral process by giving the "
                   "people as much opportunity to vote against someone as they have to vote for "
                   "someone.");
inline const QString signButton = QStringLiteral("Sign the Petition");
inline const QString namePrompt = QStringLiteral(
    "If you would like to sign the petition, please enter your full legal name here.");
inline const QString nameTitle = QStringLiteral("Signature - Name");
inline const QString zipPrompt =
    QStringLiteral("Please input your home zip code here to distinguish you from anyone else "
                   "who may have the same legal name.");
inline const QString zipTitle = QStringLiteral("Signature - Zip");
// The question makes yes mean starting over and no mean keeping the name without a zip code. A
// test that scripts the answer has to follow that sense.
inline const QString noZip = QStringLiteral(
    "You didn't enter a zip code.  You may have your name entered without a zip code, or you "
    "may start over and re-enter your name and zip code.\r\n\r\nWould you like to start over?");
inline const QString signingAborted = QStringLiteral("Signing aborted.");
// The number is written as plain digits without group separators, so 1000 gives "That's 1000 so
// far. Thank you very much!" One and zero get no wording of their own.
inline QString thanks(int count)
{
    return QStringLiteral("That's ") + QString::number(count) +
           QStringLiteral(" so far. Thank you very much!");
}

// The data files.
inline const QString loadTitle = QStringLiteral("Marrowby File Manager - Load File");
// Says "Save Text File" where the load title says "Load File", so neither can be made from the
// other by changing one word.
inline const QString saveTitle = QStringLiteral("Marrowby File Manager - Save Text File");
// Both parts go in as given: path a.txt and reason denied make "Error opening a.txt, error:
// denied". The path must be spelled as the program shows it, separators included, and no full stop
// is added after the reason.
inline QString errorOpening(const QString &path, const QString &reason)
{
    return QStringLiteral("Error opening ") + path + QStringLiteral(", error: ") + reason;
}

} // namespace Expected
