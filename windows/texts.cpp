// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/texts.h"

#include <QStringList>

namespace Windows::Texts::Election {

// Builds the two longer texts of the election window, which the header only declares. Both are
// looked up in the context "formVote" at each call, so they follow the translator installed at
// that moment. The introduction is put together from paragraphs translated one by one, while the
// warning is a single text with its line breaks inside.
QString introduction()
{
    const QStringList paragraphs = {
        QCoreApplication::translate("formVote",
                                    "This is an election simulation, designed to demonstrate a "
                                    "point."),
        QCoreApplication::translate(
            "formVote",
            "Pretend, for the sake of this demonstration, that an election is taking place in "
            "which a leader is to be chosen for the planet Earth, and that scientists have somehow "
            "come up with a way to bring one single person from any point in time to the present, "
            "making every historical figure a potential candidate."),
        QCoreApplication::translate("formVote",
                                    "In this hypothetical scenario, the primaries have already "
                                    "been held and the top parties have chosen their candidates."),
        QCoreApplication::translate("formVote",
                                    "The first voting process presented to you is based on the "
                                    "one currently in use in the United States of America."),
        QCoreApplication::translate("formVote",
                                    "You will also be given a chance to vote using a second, "
                                    "slightly modified process."),
        QCoreApplication::translate(
            "formVote", "Try to make the best choice you can using each of the two processes."),
        QCoreApplication::translate("formVote",
                                    "Votes cast through each voting processes will be counted to "
                                    "demonstrate how the difference between them can effect the "
                                    "results."),
        QCoreApplication::translate("formVote",
                                    "When you are ready to cast your vote, please click the Cast "
                                    "Vote button to begin the first voting process."),
    };
    // The separator goes between paragraphs only: eight of them get seven breaks, with none at the
    // start or the end. As it is added after translation, no translator has to repeat it.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

// The CR LF pairs here belong to the source text, so a translation has to carry them itself to
// keep the closing question apart. That question calls for a yes or no answer from the voter.
QString resultsWarning()
{
    return QCoreApplication::translate(
        "formVote",
        "Please do not view the results until everyone present has had a chance to vote.  If "
        "you do decide to view the results early, then please do so only after you have cast "
        "your own vote, so as not to skew the results.\r\n\r\nView the results now?");
}

} // namespace Windows::Texts::Election
