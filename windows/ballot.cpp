#include "windows/ballot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Windows {

Ballot::Ballot(Program &program) : Form(program)
{
    Frame1 = new QGroupBox(QStringLiteral("Selection"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *rows = new QGridLayout(Frame1);
    rows->setColumnStretch(0, 3492);
    rows->setColumnStretch(1, 3012);
    for (int k = 0; k <= 5; ++k) {
        const QString label = k == 0 ? QStringLiteral("Write-in Candidate:")
                                     : QStringLiteral("Candidate for the #%1 Party:").arg(k);
        lblParty[k] = new QLabel(label, Frame1);
        lblParty[k]->setObjectName(QStringLiteral("lblParty%1").arg(k));
        lblParty[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        optParty[k] = new OptionButton(k == 0 ? QString() : QStringLiteral("Candidate #%1").arg(k),
                                       Frame1);
        optParty[k]->setObjectName(QStringLiteral("optParty%1").arg(k));
        rows->addWidget(lblParty[k], k, 0);
        rows->addWidget(optParty[k], k, 1);
    }
    // A frame's row keeps its place when the slate hides it.
    rows->setRowMinimumHeight(0, 0);

    txtWriteIn = new QLineEdit(QStringLiteral("None of the Above"), this);
    txtWriteIn->setObjectName(QStringLiteral("txtWriteIn"));

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);
}

} // namespace Windows
