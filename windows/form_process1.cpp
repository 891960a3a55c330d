#include "windows/form_process1.h"

#include "platform/host.h"
#include "windows/form_setup.h"
#include "windows/program.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

FormProcess1::FormProcess1(Program &program) : Ballot(program)
{
    setObjectName(QStringLiteral("formProcess1"));
    setWindowTitle(QStringLiteral("Cast Vote - Process #1"));

    Label1 = new QLabel(
        QStringLiteral("Please select a candidate and then click the \"Done\" button."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(txtWriteIn, 0, Qt::AlignHCenter);
    layout->addWidget(cmdDone, 0, Qt::AlignHCenter);
    txtWriteIn->setMinimumWidth(twips(3132));
    cmdDone->setMinimumWidth(twips(2412));

    QWidget::setTabOrder(optParty[0], optParty[1]);
    for (int k = 1; k < 5; ++k)
        QWidget::setTabOrder(optParty[k], optParty[k + 1]);
    QWidget::setTabOrder(optParty[5], txtWriteIn);
    QWidget::setTabOrder(txtWriteIn, cmdDone);

    resizeToDesign(7224, 4272);
}

void FormProcess1::activated()
{
    program.setup().Primaries();
}

void FormProcess1::optParty_Click(int k)
{
    // Row 0 has no caption: choosing the write-in row empties the box.
    txtWriteIn->setText(optParty[k]->caption());
}

QWidget *FormProcess1::firstFocus() const
{
    return optParty[0];
}

void FormProcess1::cmdDone_Click()
{
    const QString name = trimSpaces(txtWriteIn->text());
    txtWriteIn->setText(name);
    const QString quotedName = QLatin1Char('"') + name + QLatin1Char('"');

    signal(program.host);

    // An empty name is the abstention marker: two double quotes.
    const QString message =
        name.isEmpty() ? QStringLiteral("You have chosen not to vote for any candidate.\r\n"
                                        "Accept this decision and continue?")
                       : QStringLiteral("You have placed your vote for ") + quotedName +
                             QStringLiteral("\r\nAccept this vote and continue?.");
    if (program.host.messageBox(message, Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;

    recordVote(program.texts.Tally1, quotedName, Vote::Direction::For, QStringLiteral("tally1.vote.txt"));
}

} // namespace Windows
