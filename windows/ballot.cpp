// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ballot.h"

#include "platform/host.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace Windows {

Ballot::Ballot(Program &program, Model::Process process) : Form(program), process(process)
{
    selectionFrame = new QGroupBox(Texts::Ballot::selection(), this);
    selectionFrame->setObjectName(QStringLiteral("Frame1"));
    // The rows form one group of their own (see FormProcess2).
    rowGroup = new QButtonGroup(this);
    auto *rows = new QGridLayout(selectionFrame);
    rows->setColumnStretch(0, 3492);
    rows->setColumnStretch(1, 3012);
    for (int k = 0; k <= 5; ++k) {
        rowLabel[k] =
            new QLabel(k == 0 ? Texts::Ballot::writeInLabel() : Texts::Ballot::designRowLabel(k),
                       selectionFrame);
        rowLabel[k]->setObjectName(QStringLiteral("lblParty%1").arg(k));
        rowLabel[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Party names are shown as typed, never read as markup.
        rowLabel[k]->setTextFormat(Qt::PlainText);
        rowOption[k] = new OptionButton(selectionFrame);
        rowOption[k]->setCaption(k == 0 ? QString() : Texts::Ballot::designOption(k));
        rowOption[k]->setObjectName(QStringLiteral("optParty%1").arg(k));
        rows->addWidget(rowLabel[k], k, 0);
        rows->addWidget(rowOption[k], k, 1);
        rowGroup->addButton(rowOption[k]);
        connect(rowOption[k], &QAbstractButton::toggled, this, [this, k](bool checked) {
            if (checked && !keepBoxText)
                optParty_Click(k);
        });
        // A row the slate hides keeps its place in the frame.
        for (QWidget *part :
             {static_cast<QWidget *>(rowLabel[k]), static_cast<QWidget *>(rowOption[k])}) {
            QSizePolicy policy = part->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            part->setSizePolicy(policy);
        }
    }
    OptionButton::keepTabStopAtSelection(rowGroup);
    // A frame's row keeps its place when the slate hides it.
    rows->setRowMinimumHeight(0, 0);
    // The write-in option has no caption; without a name a screen reader
    // would call it after the frame.
    rowOption[0]->setAccessibleName(Texts::Ballot::writeInOption());
    describeRows();

    writeInBox = new QLineEdit(Texts::Ballot::noneOfTheAbove(), this);
    writeInBox->setObjectName(QStringLiteral("txtWriteIn"));
    writeInBox->setAccessibleName(Texts::Ballot::writeInBox());
    writeInBox->installEventFilter(this);
    connect(writeInBox, &QLineEdit::textEdited, this, &Ballot::txtWriteIn_Edited);

    doneButton = new QPushButton(Texts::Shared::done(), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setAutoDefault(false);
    connect(doneButton, &QPushButton::clicked, this, &Ballot::done);
    // A ballot first needed after the operator began on the slate shows it.
    if (program.election.hasSlate())
        showSlate();
}

namespace {
// Reads the clock until it has moved by at least 0.1 s either way; a reading
// across midnight moves it by nearly a day and ends the wait too.
void waitTenth(Platform::Host &host)
{
    const float start = host.secondsSinceMidnight();
    while (std::fabs(host.secondsSinceMidnight() - start) < 0.1f)
        host.nap(Ballot::napMilliseconds);
}
} // namespace

void Ballot::signal(Platform::Host &host)
{
    host.beep();
    waitTenth(host);
    host.beep();
    waitTenth(host);
    host.beep();
}

bool Ballot::givesCharacterCode(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // Tab moves the focus; Delete is an editing key without a character.
        return false;
    default:
        return !event.text().isEmpty();
    }
}

void Ballot::showSlate()
{
    const Model::Slate &slate = program.election.slate();
    for (int k = 1; k <= 5; ++k) {
        const Model::Party &party = slate.parties[k - 1];
        rowLabel[k]->setVisible(party.shown);
        rowOption[k]->setVisible(party.shown);
        rowLabel[k]->setText(Texts::Ballot::rowLabel(party.party));
        rowOption[k]->setCaption(party.candidate);
    }
    describeRows();
}

void Ballot::describeRows()
{
    for (int k = 1; k <= 5; ++k) {
        QString label = rowLabel[k]->text();
        rowOption[k]->setAccessibleDescription(label);
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        // An empty name lets the caption name the option.
        rowOption[k]->setAccessibleName(rowOption[k]->caption().isEmpty() ? label : QString());
    }
}

void Ballot::setInstructions(const QString &text)
{
    instructions = text;
    describeSelection();
}

void Ballot::describeSelection()
{
    if (!writeInBox)
        return;
    QString selection;
    const auto *chosen = qobject_cast<const OptionButton *>(rowGroup->checkedButton());
    if (chosen && chosen != rowOption[0])
        selection = Texts::Ballot::selectedCandidate(chosen->caption());
    else if (writeInBox->text().trimmed().isEmpty())
        selection = Texts::Ballot::selectedWriteInEmpty();
    else
        selection = Texts::Ballot::selectedWriteIn(writeInBox->text());
    setAccessibleDescription(instructions.isEmpty() ? selection
                                                    : instructions + QLatin1Char(' ') + selection);
}

void Ballot::done()
{
    if (confirming || !isVisible())
        return;
    QPointer<Ballot> self(this);
    confirming = true;
    cmdDone_Click();
    if (self)
        confirming = false;
}

Model::Choice Ballot::takeChoice()
{
    const Model::Choice choice = program.election.choice(process, writeInBox->text());
    writeInBox->setText(choice.boxText);
    return choice;
}

void Ballot::castVote(const Model::Choice &choice, Model::Direction direction)
{
    if (program.election.castVote(process, choice, direction))
        hide();
}

void Ballot::txtWriteIn_KeyPress()
{
    if (!rowOption[0]->isChecked())
        rowOption[0]->setChecked(true);
}

void Ballot::txtWriteIn_Edited(const QString &text)
{
    if (!rowOption[0]->isChecked()) {
        keepBoxText = true;
        rowOption[0]->setChecked(true);
        keepBoxText = false;
    }
    if (text.size() <= maxNameLength)
        return;
    // Cut the end of what just went in, before the cursor; the rest stays.
    const int excess = int(text.size()) - maxNameLength;
    const int end = writeInBox->cursorPosition();
    const int from = std::max(0, end - excess);
    QString kept = text;
    kept.remove(from, excess);
    writeInBox->setText(kept);
    writeInBox->setCursorPosition(from);
    program.host.messageBox(Texts::Ballot::writeInCut(maxNameLength));
}

bool Ballot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == writeInBox) {
        if (event->type() == QEvent::KeyPress) {
            if (givesCharacterCode(*static_cast<QKeyEvent *>(event)))
                txtWriteIn_KeyPress();
        } else if (event->type() == QEvent::InputMethod) {
            // Text composed through an input method is typing as well.
            const auto *input = static_cast<QInputMethodEvent *>(event);
            if (!input->commitString().isEmpty() || !input->preeditString().isEmpty())
                txtWriteIn_KeyPress();
        }
    }
    return Form::eventFilter(watched, event);
}

void Ballot::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    if (event->spontaneous() || isRemapping())
        return;
    if (focusGiven) {
        // Each later showing starts the next voter on Done, wherever the last
        // one left the focus; the activation that follows keeps it there.
        doneButton->setFocus(Qt::OtherFocusReason);
        describeSelection();
        return;
    }
    // A new window gives the focus to the first control of its tab order, and
    // an option taking the focus becomes selected. Done now rather than when
    // the window system activates the window, which comes later (or, without
    // a window manager, not at all); afterwards Qt hands the focus back to the
    // control that last had it.
    focusGiven = true;
    QWidget *first = firstFocus();
    first->setFocus(Qt::OtherFocusReason);
    if (auto *option = qobject_cast<OptionButton *>(first); option && !option->isChecked())
        option->setChecked(true);
    describeSelection();
}

} // namespace Windows
