// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "election/election.h"
#include "windows/form.h"
#include "windows/option_button.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Platform {
class Host;
}

namespace Windows {

// What the two ballot windows share: the frame of candidate rows (row 0 the
// write-in), the write-in box and Done.
class Ballot : public Form {
    Q_OBJECT
public:
    Ballot(Program &program, Model::Process process);

    // Beep, wait, beep, wait, beep. Each wait reads the clock until it has
    // moved by 0.1 s, napping between readings instead of spinning.
    static void signal(Platform::Host &host);
    // The milliseconds napped between two clock readings of a wait.
    static constexpr int napMilliseconds = 5;
    // Whether a key press in the write-in box counts as typing: the keys that
    // give a character code, Backspace, Enter and Escape included.
    static bool givesCharacterCode(const QKeyEvent &event);

    // The longest name a tally line can hold: 32,767 characters, less its
    // quotes and the largest counts ` [2147483647-2147483648]`.
    static constexpr int maxNameLength = 32767 - 2 - 24;

    // Shows the election's slate in rows 1 to 5; never changes the selection.
    // Each activation does this.
    void showSlate();

protected:
    // Option k became selected (it was not before).
    virtual void optParty_Click(int k) = 0;
    virtual void cmdDone_Click() = 0;
    // The first control of the tab order that takes the focus.
    virtual QWidget *firstFocus() const = 0;

    // The voter's choice as the box stands, the box trimmed to match.
    Model::Choice takeChoice();
    // Records the accepted vote and hides the window; a vote the election
    // cannot record leaves the window open.
    void castVote(const Model::Choice &choice, Model::Direction direction);

    // What a screen reader reads when the ballot opens; what is selected and
    // typed as it opens follows it. Set when the ballot is shown only: a
    // description that changes under the voter is read out anew.
    void setInstructions(const QString &text);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QGroupBox *selectionFrame;
    std::array<QLabel *, 6> rowLabel{};
    std::array<OptionButton *, 6> rowOption{};
    QButtonGroup *rowGroup;
    QLineEdit *writeInBox = nullptr;
    QPushButton *doneButton;

private:
    // Before the key takes effect: typing always starts from the write-in row.
    void txtWriteIn_KeyPress();
    // Any other change of the box by the voter: the write-in row is the vote,
    // with the box as the voter left it; a paste too long is cut, with a word.
    void txtWriteIn_Edited(const QString &text);
    // Names each candidate's option by its row's label where it has no caption.
    void describeRows();
    // Done once at a time, and only on the ballot in front of the voter: a
    // press that comes while the confirmation is open (an assistive
    // technology's, a queued one) records no second vote.
    void done();
    // The instructions, then what Done would vote for as the ballot stands.
    void describeSelection();

    const Model::Process process;
    bool focusGiven = false;
    bool keepBoxText = false;
    bool confirming = false;
    QString instructions;
};

} // namespace Windows
