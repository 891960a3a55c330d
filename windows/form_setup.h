// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "election/election.h"
#include "windows/form.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace Windows {

// The first window of every run: the operator picks the slate and whether
// earlier votes are retained.
class FormSetup : public Form {
    Q_OBJECT
public:
    explicit FormSetup(Program &program);

    // The slate as the operator has set it up so far.
    Model::Slate slate() const;
    // The retain box counts as checked for any value but unchecked.
    bool retainVotes() const;
    // Each voter meets each ballot as newly made.
    bool clearsEachBallot() const;
    bool isDone() const { return done; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdDone_Click();
    void giveSlate();

    std::array<QCheckBox *, 5> partyShown{};
    std::array<QLineEdit *, 5> candidateName{};
    std::array<QLineEdit *, 5> partyName{};
    QCheckBox *retainBox;
    QCheckBox *clearBallotsBox;
    bool done = false;
};

} // namespace Windows
