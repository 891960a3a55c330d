#include "windows/ballot.h"

#include "platform/host.h"
#include "storage/file.h"
#include "windows/program.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

namespace Windows {

Ballot::Ballot(Program &program) : Form(program)
{
    Frame1 = new QGroupBox(QStringLiteral("Selection"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The rows form one group of their own (see FormProcess2).
    auto *rowGroup = new QButtonGroup(this);
    auto *rows = new QGridLayout(Frame1);
    rows->setColumnStretch(0, 3492);
    rows->setColumnStretch(1, 3012);
    for (int k = 0; k <= 5; ++k) {
        const QString label = k == 0 ? QStringLiteral("Write-in Candidate:")
                                     : QStringLiteral("Candidate for the #%1 Party:").arg(k);
        lblParty[k] = new QLabel(label, Frame1);
        lblParty[k]->setObjectName(QStringLiteral("lblParty%1").arg(k));
        lblParty[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        optParty[k] =
            new OptionButton(k == 0 ? QString() : QStringLiteral("Candidate #%1").arg(k), Frame1);
        optParty[k]->setObjectName(QStringLiteral("optParty%1").arg(k));
        rows->addWidget(lblParty[k], k, 0);
        rows->addWidget(optParty[k], k, 1);
        rowGroup->addButton(optParty[k]);
        connect(optParty[k], &QAbstractButton::toggled, this, [this, k](bool checked) {
            if (checked)
                optParty_Click(k);
        });
    }
    // A frame's row keeps its place when the slate hides it.
    rows->setRowMinimumHeight(0, 0);
    // The write-in option has no caption; without a name a screen reader
    // would call it after the frame.
    optParty[0]->setAccessibleName(QStringLiteral("Write-in Candidate"));
    describeRows();

    txtWriteIn = new QLineEdit(QStringLiteral("None of the Above"), this);
    txtWriteIn->setObjectName(QStringLiteral("txtWriteIn"));
    txtWriteIn->setAccessibleName(QStringLiteral("Write-in candidate name"));
    txtWriteIn->installEventFilter(this);

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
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

QString Ballot::trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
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

void Ballot::describeRows()
{
    for (int k = 1; k <= 5; ++k) {
        QString label = lblParty[k]->text();
        optParty[k]->setAccessibleDescription(label);
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        // An empty name lets the caption name the option.
        optParty[k]->setAccessibleName(optParty[k]->text().isEmpty() ? label : QString());
    }
}

void Ballot::txtWriteIn_KeyPress()
{
    if (!optParty[0]->isChecked())
        optParty[0]->setChecked(true);
}

bool Ballot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtWriteIn) {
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
    if (event->spontaneous() || focusGiven)
        return;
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
    // The rows are one stop of the tab order: Qt puts it at the selected
    // option. Until one is selected, make it the write-in row from either
    // side, not the last row when coming back with Shift+Tab.
    if (!optParty[0]->group()->checkedButton()) {
        for (int k = 1; k <= 5; ++k)
            optParty[k]->setFocusPolicy(Qt::ClickFocus);
    }
}

void Ballot::recordVote(QString &tally, const QString &quotedName, Vote::Direction direction,
                        const QString &fileName)
{
    bool recorded = false;
    const QString updated = Vote::AddVote(tally, quotedName, direction, &recorded);
    if (!recorded) {
        program.host.messageBox(
            QStringLiteral("This vote could not be recorded: the count for ") + quotedName +
            QStringLiteral(" has reached its limit.\r\nPlease make another choice."));
        return;
    }
    tally = updated;
    // A failed save has shown its message; the vote stays counted for this run.
    File::SaveTextFile(tally, program.dataPath(fileName), program.host);
    hide();
}

} // namespace Windows
