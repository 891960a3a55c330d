#include "windows/form_process2.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    optVoteFor = new OptionButton(QStringLiteral("This is a vote \"for\" the indicated candidate."), this);
    optVoteFor->setObjectName(QStringLiteral("optVoteFor"));
    optVoteFor->setChecked(true);
    optVoteAgainst =
        new OptionButton(QStringLiteral("This is a vote \"against\" the indicated candidate."), this);
    optVoteAgainst->setObjectName(QStringLiteral("optVoteAgainst"));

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

} // namespace Windows
