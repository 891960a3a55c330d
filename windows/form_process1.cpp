// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_process1.h"

#include "platform/host.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

// Lets the voter pick a candidate row or write a name in, then confirm a vote for it. Choosing a
// row only copies its caption into the write-in box; Done takes the choice, asks, and casts it
// through the base class.
FormProcess1::FormProcess1(Program &program) : Ballot(program, Model::Process::First)
{
    setObjectName(QStringLiteral("formProcess1"));
    setWindowTitle(Texts::Process1::title());

    auto *instruction = new QLabel(Texts::Process1::instruction(), this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setWordWrap(true);
    // Read out when the ballot opens.
    setInstructions(instruction->text());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(selectionFrame);
    layout->addWidget(writeInBox, 0, Qt::AlignHCenter);
    layout->addWidget(doneButton, 0, Qt::AlignHCenter);
    writeInBox->setMinimumWidth(twips(3132));
    doneButton->setMinimumWidth(twips(2412));

    // Links the six rows pairwise, 0 to 1 up to 4 to 5; k stops at 4 because k + 1 is an index
    // too.
    for (int k = 0; k < 5; ++k)
        QWidget::setTabOrder(rowOption[k], rowOption[k + 1]);
    QWidget::setTabOrder(rowOption[5], writeInBox);
    QWidget::setTabOrder(writeInBox, doneButton);

    resizeToDesign(7224, 4272);
}

void FormProcess1::activated()
{
    showSlate();
}

void FormProcess1::optParty_Click(int k)
{
    // Row 0 has no caption: choosing the write-in row empties the box.
    writeInBox->setText(rowOption[k]->caption());
}

QWidget *FormProcess1::firstFocus() const
{
    return rowOption[0];
}

// The choice is taken once, before the beeps and the question, so the vote cast is the one the
// voter was asked about. Any answer but Yes casts nothing and leaves the ballot open. An
// abstention is confirmed and cast the same way, also with the direction For.
void FormProcess1::cmdDone_Click()
{
    const Model::Choice choice = takeChoice();
    signal(program.host);
    const QString message = choice.abstention() ? Texts::Ballot::abstention()
                                                : Texts::Ballot::voteFor(choice.quotedName);
    if (program.host.messageBox(message, Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    castVote(choice, Model::Direction::For);
}

} // namespace Windows
