// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_vote.h"

#include "election/election.h"
#include "platform/qt_host.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

FormVote::FormVote(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formVote"));
    setWindowTitle(Texts::Election::title());

    auto *about = new QLabel(Texts::Election::designCaption(), this);
    about->setObjectName(QStringLiteral("lblAbout"));
    about->setFont(designFont(QStringLiteral("MS Sans Serif"), 7.8, true));
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about->setTextFormat(Qt::PlainText);

    auto *castVote = new QPushButton(Texts::Election::castVote(), this);
    castVote->setObjectName(QStringLiteral("cmdVote"));
    castVote->setAutoDefault(false);
    auto *displayResults = new QPushButton(Texts::Election::displayResults(), this);
    displayResults->setObjectName(QStringLiteral("cmdResults"));
    displayResults->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(castVote);
    buttons->addWidget(displayResults);
    layout->addLayout(buttons);

    setTabOrder(castVote, displayResults);
    castVote->setFocus();

    connect(castVote, &QPushButton::clicked, this, &FormVote::cmdVote_Click);
    connect(displayResults, &QPushButton::clicked, this, &FormVote::cmdResults_Click);

    // The label shows LF breaks; the text keeps its CR LF form.
    about->setText(Platform::displayText(Texts::Election::introduction()));
    // Read in full with the window's title when it first opens. A screen
    // reader reads a window's description each time the window becomes
    // active again, so once the first voter has begun it goes (see
    // introductionRead); the label still holds it for a review of the window.
    setAccessibleDescription(about->text());

    resizeToDesign(7800, 5544);
    // Never so small that the introduction is cut off.
    setMinimumSize(size());
}

void FormVote::introductionRead()
{
    setAccessibleDescription(QString());
}

void FormVote::cmdVote_Click()
{
    introductionRead();
    // A ballot still open, minimised or not, is brought back: a voter never
    // has two of them at once.
    for (Form *open : {static_cast<Form *>(program.existingProcess1()),
                       static_cast<Form *>(program.existingProcess2())}) {
        if (open && open->isVisible()) {
            open->bringBack();
            return;
        }
    }
    program.process1().showModal();
    if (program.hasEnded())
        return;
    program.process2().showModal();
    if (program.hasEnded())
        return;
    // Chosen at setup: the next voter meets both ballots as newly made.
    if (program.clearEachBallot)
        program.discardBallots();
    // The election window is where the next voter starts.
    activateWindow();
}

void FormVote::cmdResults_Click()
{
    introductionRead();
    const Platform::Answer answer =
        program.host.messageBox(Texts::Election::resultsWarning(), Platform::Buttons::YesNo);
    if (answer != Platform::Answer::No)
        program.results().showModal();
}

void FormVote::closeEvent(QCloseEvent *event)
{
    Form::closeEvent(event);
    program.end();
}

} // namespace Windows
