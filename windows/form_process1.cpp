#include "windows/form_process1.h"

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

} // namespace Windows
