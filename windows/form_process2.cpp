// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_process2.h"

#include "platform/host.h"
#include "windows/option_group.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Windows {

FormProcess2::FormProcess2(Program &program) : Ballot(program, Model::Process::Second)
{
    setObjectName(QStringLiteral("formProcess2"));
    setWindowTitle(Texts::Process2::title());

    auto *instruction = new QLabel(Texts::Process2::instruction(), this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setAlignment(Qt::AlignCenter);
    instruction->setWordWrap(true);
    auto *thenDone = new QLabel(Texts::Process2::thenDone(), this);
    thenDone->setObjectName(QStringLiteral("Label5"));
    thenDone->setAlignment(Qt::AlignCenter);
    // Both read out when the ballot opens.
    setInstructions(instruction->text() + QLatin1Char(' ') + thenDone->text());

    // These two sit apart from the frame's rows, in a group of their own that
    // a screen reader names when the focus enters it.
    auto *direction = new OptionGroup(this);
    direction->setObjectName(QStringLiteral("grpVoteType"));
    direction->setAccessibleName(Texts::Process2::voteType());
    voteForOption = new OptionButton(direction);
    voteForOption->setCaption(Texts::Process2::voteFor());
    voteForOption->setObjectName(QStringLiteral("optVoteFor"));
    voteForOption->setChecked(true);
    voteAgainstOption = new OptionButton(direction);
    voteAgainstOption->setCaption(Texts::Process2::voteAgainst());
    voteAgainstOption->setObjectName(QStringLiteral("optVoteAgainst"));

    // An explicit group: the tab stop and the arrow keys follow it.
    auto *directionGroup = new QButtonGroup(this);
    directionGroup->addButton(voteForOption);
    directionGroup->addButton(voteAgainstOption);
    OptionButton::keepTabStopAtSelection(directionGroup);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(thenDone);
    // Placed as if the two options stood in the window's own layout.
    auto *directionLayout = new QVBoxLayout(direction);
    directionLayout->setContentsMargins(twips(480), 0, 0, 0);
    directionLayout->setSpacing(layout->spacing());
    directionLayout->addWidget(voteForOption);
    directionLayout->addWidget(voteAgainstOption);
    // Never taller than the two options, as a layout of its own would be.
    direction->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(direction);
    layout->addWidget(selectionFrame);
    layout->addWidget(writeInBox, 0, Qt::AlignHCenter);
    layout->addWidget(doneButton, 0, Qt::AlignHCenter);
    // The box starts with "None of the Above", in some languages longer than
    // the design width; the frame and margins come on top of the text.
    const QFontMetrics metrics = writeInBox->fontMetrics();
    const int margins = writeInBox->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    writeInBox->setMinimumWidth(std::max(
        twips(3132), metrics.horizontalAdvance(Texts::Ballot::noneOfTheAbove()) + margins + 1));
    doneButton->setMinimumWidth(twips(2412));

    QWidget::setTabOrder(voteForOption, voteAgainstOption);
    QWidget::setTabOrder(voteAgainstOption, rowOption[0]);
    for (int k = 0; k < 5; ++k)
        QWidget::setTabOrder(rowOption[k], rowOption[k + 1]);
    QWidget::setTabOrder(rowOption[5], writeInBox);
    QWidget::setTabOrder(writeInBox, doneButton);

    resizeToDesign(7236, 5160);
}

void FormProcess2::activated()
{
    // Every voter starts with a for vote.
    voteForOption->setChecked(true);
    voteAgainstOption->setChecked(false);
    showSlate();
}

void FormProcess2::optParty_Click(int k)
{
    if (k != 0) {
        writeInBox->setText(rowOption[k]->caption());
        return;
    }
    // Wholly selected, so that typing replaces it.
    const QString none = Texts::Ballot::noneOfTheAbove();
    writeInBox->setText(none);
    writeInBox->setSelection(0, int(none.size()));
}

QWidget *FormProcess2::firstFocus() const
{
    return voteForOption;
}

void FormProcess2::cmdDone_Click()
{
    const Model::Choice choice = takeChoice();
    const bool against = voteAgainstOption->isChecked();
    signal(program.host);
    // The vote for nobody is confirmed in the voter's language.
    const QString shown = Texts::Ballot::shownQuotedName(choice);
    const QString message =
        against ? Texts::Ballot::voteAgainst(shown) : Texts::Ballot::voteFor(shown);
    if (program.host.messageBox(message, Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    castVote(choice,
             voteAgainstOption->isChecked() ? Model::Direction::Against : Model::Direction::For);
}

} // namespace Windows
