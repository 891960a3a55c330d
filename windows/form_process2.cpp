#include "windows/form_process2.h"

#include "platform/host.h"
#include "windows/form_setup.h"
#include "windows/program.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

FormProcess2::FormProcess2(Program &program) : Ballot(program)
{
    setObjectName(QStringLiteral("formProcess2"));
    setWindowTitle(QStringLiteral("Cast Vote - Process #2"));

    Label1 = new QLabel(QStringLiteral("Please indicate the type of vote you would like to cast,  "
                                       "and select a candidate."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label5 = new QLabel(QStringLiteral("Then click the \"Done\" button."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);

    // These two sit directly in the window: a group of their own.
    optVoteFor =
        new OptionButton(QStringLiteral("This is a vote \"for\" the indicated candidate."), this);
    optVoteFor->setObjectName(QStringLiteral("optVoteFor"));
    optVoteFor->setChecked(true);
    optVoteAgainst = new OptionButton(
        QStringLiteral("This is a vote \"against\" the indicated candidate."), this);
    optVoteAgainst->setObjectName(QStringLiteral("optVoteAgainst"));

    // Qt counts every auto-exclusive option below a widget as one group, the
    // frame's rows included: an explicit group keeps the direction apart.
    auto *directionGroup = new QButtonGroup(this);
    directionGroup->addButton(optVoteFor);
    directionGroup->addButton(optVoteAgainst);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label5);
    auto *direction = new QVBoxLayout;
    direction->setContentsMargins(twips(480), 0, 0, 0);
    direction->addWidget(optVoteFor);
    direction->addWidget(optVoteAgainst);
    layout->addLayout(direction);
    layout->addWidget(Frame1);
    layout->addWidget(txtWriteIn, 0, Qt::AlignHCenter);
    layout->addWidget(cmdDone, 0, Qt::AlignHCenter);
    txtWriteIn->setMinimumWidth(twips(3132));
    cmdDone->setMinimumWidth(twips(2412));

    QWidget::setTabOrder(optVoteFor, optVoteAgainst);
    QWidget::setTabOrder(optVoteAgainst, optParty[0]);
    for (int k = 0; k < 5; ++k)
        QWidget::setTabOrder(optParty[k], optParty[k + 1]);
    QWidget::setTabOrder(optParty[5], txtWriteIn);
    QWidget::setTabOrder(txtWriteIn, cmdDone);

    resizeToDesign(7236, 5160);
}

namespace {
const QString noneOfTheAbove = QStringLiteral("None of the Above");
}

void FormProcess2::activated()
{
    // Every voter starts with a for vote.
    optVoteFor->setChecked(true);
    optVoteAgainst->setChecked(false);
    program.setup().Primaries();
}

void FormProcess2::optParty_Click(int k)
{
    if (k != 0) {
        txtWriteIn->setText(optParty[k]->caption());
        return;
    }
    // Wholly selected, so that typing replaces it.
    txtWriteIn->setText(noneOfTheAbove);
    txtWriteIn->setSelection(0, int(noneOfTheAbove.size()));
}

QWidget *FormProcess2::firstFocus() const
{
    return optVoteFor;
}

void FormProcess2::cmdDone_Click()
{
    const QString text = trimSpaces(txtWriteIn->text());
    txtWriteIn->setText(text);
    // There is no abstention here: an empty box, and none of the above in any
    // letter case, all count for the one "None of the Above".
    QString name = text;
    if (QLocale().toLower(text) == QLatin1String("none of the above"))
        name.clear();
    if (name.isEmpty())
        name = noneOfTheAbove;
    const QString quotedName = QLatin1Char('"') + name + QLatin1Char('"');
    const bool against = optVoteAgainst->isChecked();

    signal(program.host);

    const QString message = (against ? QStringLiteral("You have placed your vote for against ")
                                     : QStringLiteral("You have placed your vote for ")) +
                            quotedName + QStringLiteral("\r\nAccept this vote and continue?.");
    if (program.host.messageBox(message, Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;

    const Vote::Direction direction =
        optVoteAgainst->isChecked() ? Vote::Direction::Against : Vote::Direction::For;
    recordVote(program.texts.Tally2, quotedName, direction, QStringLiteral("tally2.vote.txt"));
}

} // namespace Windows
