#include "windows/form_vote.h"

#include "storage/file.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/program.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace Windows {

QString FormVote::introduction()
{
    const QStringList paragraphs = {
        QStringLiteral("This is an election simulation, designed to demonstrate a point."),
        QStringLiteral(
            "Pretend, for the sake of this demonstration, that an election is taking place in "
            "which a leader is to be chosen for the planet Earth, and that scientists have somehow "
            "come up with a way to bring one single person from any point in time to the present, "
            "making every historical figure a potential candidate."),
        QStringLiteral("In this hypothetical scenario, the primaries have already been held and "
                       "the top parties have chosen their candidates."),
        QStringLiteral("The first voting process presented to you is based on the one currently "
                       "in use in the United States of America."),
        QStringLiteral(
            "You will also be given a chance to vote using a second, slightly modified process."),
        QStringLiteral("Try to make the best choice you can using each of the two processes."),
        QStringLiteral("Votes cast through each voting processes will be counted to demonstrate "
                       "how the difference between them can effect the results."),
        QStringLiteral("When you are ready to cast your vote, please click the Cast Vote button "
                       "to begin the first voting process."),
    };
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

FormVote::FormVote(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formVote"));
    setWindowTitle(QStringLiteral("Simulated Election"));

    lblAbout = new QLabel(QStringLiteral("This is a simulated election"), this);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setFont(designFont(QStringLiteral("MS Sans Serif"), 7.8, true));
    lblAbout->setWordWrap(true);
    lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAbout->setTextFormat(Qt::PlainText);

    cmdVote = new QPushButton(QStringLiteral("Cast Vote"), this);
    cmdVote->setObjectName(QStringLiteral("cmdVote"));
    cmdVote->setAutoDefault(false);
    cmdResults = new QPushButton(QStringLiteral("Display Results"), this);
    cmdResults->setObjectName(QStringLiteral("cmdResults"));
    cmdResults->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAbout, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdVote);
    buttons->addWidget(cmdResults);
    layout->addLayout(buttons);

    setTabOrder(cmdVote, cmdResults);
    cmdVote->setFocus();

    connect(cmdVote, &QPushButton::clicked, this, &FormVote::cmdVote_Click);
    connect(cmdResults, &QPushButton::clicked, this, &FormVote::cmdResults_Click);

    // Load: fill the data texts once per run.
    Vote::DataTexts &texts = program.texts;
    if (program.setup().retainVotes()) {
        texts.Signers =
            File::LoadFile(program.dataPath(QStringLiteral("signers.vote.txt")), program.host);
        texts.Tally1 =
            File::LoadFile(program.dataPath(QStringLiteral("tally1.vote.txt")), program.host);
        texts.Tally2 =
            File::LoadFile(program.dataPath(QStringLiteral("tally2.vote.txt")), program.host);
    } else {
        texts.Signers.clear();
        texts.Tally1.clear();
        texts.Tally2.clear();
    }
    // The label shows LF breaks; the text keeps its CR LF form.
    lblAbout->setText(QString(introduction()).replace(QLatin1String("\r\n"), QLatin1String("\n")));

    resizeToDesign(7800, 5544);
}

void FormVote::cmdVote_Click()
{
    program.process1().showModal();
    if (program.hasEnded())
        return;
    program.process2().showModal();
    // The election window is where the next voter starts.
    if (!program.hasEnded())
        activateWindow();
}

void FormVote::cmdResults_Click()
{
    const Platform::Answer answer = program.host.messageBox(
        QStringLiteral("Please do not view the results until everyone present has had a chance "
                       "to vote.  If you do decide to view the results early, then please do so "
                       "only after you have cast your own vote, so as not to skew the results.") +
            QStringLiteral("\r\n\r\nView the results now?"),
        Platform::Buttons::YesNo);
    if (answer != Platform::Answer::No)
        program.results().showModal();
}

void FormVote::closeEvent(QCloseEvent *event)
{
    Form::closeEvent(event);
    program.end();
}

} // namespace Windows
