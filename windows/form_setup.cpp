// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_setup.h"

#include "windows/form_vote.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

// Builds the setup window, keeps the election's slate in step with it and, on Done, starts the
// voting. The constructor fills five rows from the default slate and connects their change
// signals, so that an edit in a row rebuilds the whole slate from the widgets and hands it to the
// election. Done then fixes the choices in order: slate, ballots, clearing flag, loading of votes,
// election window. The done flag tells a close that abandons setup, which ends the program, from
// one that comes after it.
FormSetup::FormSetup(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formSetup"));
    setWindowTitle(Texts::Setup::title());

    auto *note = new QLabel(Texts::Setup::note(), this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);

    auto *selectParties = new QLabel(Texts::Setup::selectParties(), this);
    selectParties->setObjectName(QStringLiteral("Label1"));
    selectParties->setAlignment(Qt::AlignCenter);

    const Model::Slate defaults = Model::Slate::defaults();
    auto *rows = new QGridLayout;
    rows->setColumnStretch(1, 2052);
    rows->setColumnStretch(2, 1212);
    // The arrays count from 0, the object names and spoken names from 1: i = 0 makes chkParty1,
    // txtCandidate1 and txtParty1.
    for (int i = 0; i < 5; ++i) {
        const int k = i + 1;
        const Model::Party &party = defaults.parties[i];
        partyShown[i] = new QCheckBox(this);
        partyShown[i]->setObjectName(QStringLiteral("chkParty%1").arg(k));
        // Set before the signals are connected below: giveSlate reads all five rows, and the later
        // ones are still null pointers at this point.
        partyShown[i]->setChecked(party.shown);
        candidateName[i] = new QLineEdit(party.candidate, this);
        candidateName[i]->setObjectName(QStringLiteral("txtCandidate%1").arg(k));
        candidateName[i]->setAccessibleName(Texts::Setup::candidateName(k));
        partyName[i] = new QLineEdit(party.party, this);
        partyName[i]->setObjectName(QStringLiteral("txtParty%1").arg(k));
        partyName[i]->setAccessibleName(Texts::Setup::partyName(k));
        // The check box has no caption: it is named after its party, by
        // number while the party has no name.
        auto nameCheckBox = [this, i, k] {
            const QString party = partyName[i]->text();
            // Trimming only decides whether the name is blank: three spaces in row 2 give "2",
            // while a name with a leading space is passed on as typed.
            partyShown[i]->setAccessibleName(
                Texts::Setup::showParty(party.trimmed().isEmpty() ? QString::number(k) : party));
        };
        // textChanged fires only on a later edit, so the starting name is set by hand.
        nameCheckBox();
        connect(partyName[i], &QLineEdit::textChanged, this, nameCheckBox);
        // The election always holds the slate as the operator leaves it; the
        // ballots take it each time they are shown.
        connect(partyShown[i], &QCheckBox::stateChanged, this, &FormSetup::giveSlate);
        connect(candidateName[i], &QLineEdit::textChanged, this, &FormSetup::giveSlate);
        connect(partyName[i], &QLineEdit::textChanged, this, &FormSetup::giveSlate);
        rows->addWidget(partyShown[i], i, 0);
        rows->addWidget(candidateName[i], i, 1);
        rows->addWidget(partyName[i], i, 2);
    }

    auto *doneButton = new QPushButton(Texts::Shared::done(), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setAutoDefault(false);

    retainBox = new QCheckBox(Texts::Setup::retain(), this);
    retainBox->setObjectName(QStringLiteral("chkRetain"));
    retainBox->setChecked(true);
    // Caption left of the box.
    retainBox->setLayoutDirection(Qt::RightToLeft);
    // For a class on the secrecy of the vote: no voter sees the last one's choice.
    clearBallotsBox = new QCheckBox(Texts::Setup::clearBallots(), this);
    clearBallotsBox->setObjectName(QStringLiteral("chkClearBallots"));
    clearBallotsBox->setLayoutDirection(Qt::RightToLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(selectParties);
    layout->addLayout(rows);
    layout->addWidget(doneButton, 0, Qt::AlignHCenter);
    layout->addWidget(retainBox, 0, Qt::AlignHCenter);
    layout->addWidget(clearBallotsBox, 0, Qt::AlignHCenter);

    // Chains the fields row by row: check box, candidate, party. Null only before the first
    // widget; after the loop it holds the fifth party box, from which the chain runs on to Done.
    QWidget *previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{partyShown[i], candidateName[i], partyName[i]}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, doneButton);
    setTabOrder(doneButton, retainBox);
    setTabOrder(retainBox, clearBallotsBox);
    partyShown[0]->setFocus();

    connect(doneButton, &QPushButton::clicked, this, &FormSetup::cmdDone_Click);

    resizeToDesign(4032, 4764);
    // No signal has fired for the defaults, so without this call an operator who edits nothing
    // would not have handed them over before pressing Done.
    giveSlate();
    program.showSlateOnBallots();
}

void FormSetup::giveSlate()
{
    program.election.setSlate(slate());
}

Model::Slate FormSetup::slate() const
{
    Model::Slate slate;
    for (int i = 0; i < 5; ++i) {
        // A party that is not shown keeps its place and its names; only its flag is false.
        slate.parties[i] = {partyShown[i]->checkState() != Qt::Unchecked, candidateName[i]->text(),
                            partyName[i]->text()};
    }
    return slate;
}

bool FormSetup::clearsEachBallot() const
{
    return clearBallotsBox->isChecked();
}

bool FormSetup::retainVotes() const
{
    return retainBox->checkState() != Qt::Unchecked;
}

void FormSetup::cmdDone_Click()
{
    // Starting afresh keeps the earlier election: where it cannot be kept,
    // the operator hears so now, before any voter votes.
    if (!retainVotes()) {
        if (const auto problem = program.election.whyEarlierCannotBeKept()) {
            program.host.messageBox(problem.reason, Platform::Buttons::Ok, QString());
            // The window stays open with done still false, so the operator can tick the retain box
            // and press Done again, or close the window and end the run.
            return;
        }
    }
    // The slate is fixed from here on; the election reads its data files.
    giveSlate();
    program.showSlateOnBallots();
    // FormVote reads this after the second ballot closes, to decide whether to discard both.
    program.clearEachBallot = clearsEachBallot();
    done = true;
    hide();
    // Finished before the election window opens, so no vote or results request from there can come
    // ahead of the loading.
    program.election.load(retainVotes());
    program.vote().showModeless();
}

void FormSetup::closeEvent(QCloseEvent *event)
{
    Form::closeEvent(event);
    // False until Done has passed its check, so closing the window after a refused Done also ends
    // the program.
    if (!done)
        program.end();
}

} // namespace Windows
