#include "windows/form_setup.h"

#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_vote.h"
#include "windows/program.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

namespace {
struct SlateDefault {
    bool shown;
    const char *candidate;
    const char *party;
};
constexpr SlateDefault slateDefaults[6] = {{false, "", ""},
                                           {true, "Orwin Baskel", "Workers"},
                                           {true, "Tamsin Quell", "Peoples"},
                                           {false, "Farro Delvine", "Taliban"},
                                           {false, "Ludo Karsk", "Bushfire"},
                                           {false, "Petra Grell", "Communist"}};
} // namespace

FormSetup::FormSetup(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formSetup"));
    setWindowTitle(QStringLiteral("Primaries (Setup)"));

    Label2 = new QLabel(
        QStringLiteral("Note: The defaults used here are just place-holders intended to help "
                       "demonstrate difference between voting against a candidate and voting "
                       "for \"the other\" candidate."),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);

    Label1 = new QLabel(QStringLiteral("Select which parties to display:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);

    auto *rows = new QGridLayout;
    rows->setColumnStretch(1, 2052);
    rows->setColumnStretch(2, 1212);
    for (int k = 1; k <= 5; ++k) {
        chkParty[k] = new QCheckBox(this);
        chkParty[k]->setObjectName(QStringLiteral("chkParty%1").arg(k));
        chkParty[k]->setChecked(slateDefaults[k].shown);
        txtCandidate[k] = new QLineEdit(QString::fromUtf8(slateDefaults[k].candidate), this);
        txtCandidate[k]->setObjectName(QStringLiteral("txtCandidate%1").arg(k));
        txtParty[k] = new QLineEdit(QString::fromUtf8(slateDefaults[k].party), this);
        txtParty[k]->setObjectName(QStringLiteral("txtParty%1").arg(k));
        txtCandidate[k]->setAccessibleName(QStringLiteral("Candidate %1 name").arg(k));
        txtParty[k]->setAccessibleName(QStringLiteral("Party %1 name").arg(k));
        // The check box has no caption: it is named after its party, by
        // number while the party has no name.
        auto nameCheckBox = [this, k] {
            const QString party = txtParty[k]->text();
            chkParty[k]->setAccessibleName(
                QStringLiteral("Show party ") +
                (party.trimmed().isEmpty() ? QString::number(k) : party));
        };
        nameCheckBox();
        connect(txtParty[k], &QLineEdit::textChanged, this, nameCheckBox);
        rows->addWidget(chkParty[k], k - 1, 0);
        rows->addWidget(txtCandidate[k], k - 1, 1);
        rows->addWidget(txtParty[k], k - 1, 2);
    }

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);

    chkRetain = new QCheckBox(QStringLiteral("Retain votes from previous runs"), this);
    chkRetain->setObjectName(QStringLiteral("chkRetain"));
    chkRetain->setChecked(true);
    // Caption left of the box.
    chkRetain->setLayoutDirection(Qt::RightToLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addLayout(rows);
    layout->addWidget(cmdDone, 0, Qt::AlignHCenter);
    layout->addWidget(chkRetain, 0, Qt::AlignHCenter);

    QWidget *previous = nullptr;
    for (int k = 1; k <= 5; ++k) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{chkParty[k], txtCandidate[k], txtParty[k]}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, cmdDone);
    setTabOrder(cmdDone, chkRetain);
    chkParty[1]->setFocus();

    connect(cmdDone, &QPushButton::clicked, this, &FormSetup::cmdDone_Click);

    resizeToDesign(4032, 4764);

    // Load: the ballot windows come into being hidden, with this slate.
    Primaries();
}

void FormSetup::Primaries()
{
    Ballot *ballots[] = {&program.process1(), &program.process2()};
    for (Ballot *ballot : ballots) {
        for (int k = 1; k <= 5; ++k) {
            const bool shown = chkParty[k]->checkState() != Qt::Unchecked;
            ballot->lblParty[k]->setVisible(shown);
            ballot->optParty[k]->setVisible(shown);
            ballot->lblParty[k]->setText(QStringLiteral("Candidate for the ") +
                                         txtParty[k]->text() + QStringLiteral(" party:"));
            ballot->optParty[k]->setCaption(txtCandidate[k]->text());
        }
        ballot->describeRows();
    }
}

bool FormSetup::retainVotes() const
{
    return chkRetain->checkState() != Qt::Unchecked;
}

void FormSetup::cmdDone_Click()
{
    Primaries();
    done = true;
    hide();
    program.vote().showModeless();
}

void FormSetup::closeEvent(QCloseEvent *event)
{
    Form::closeEvent(event);
    if (!done)
        program.end();
}

} // namespace Windows
