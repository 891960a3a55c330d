#pragma once

#include "ledger/vote.h"
#include "windows/form.h"

#include <array>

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
    explicit Ballot(Program &program);

    // Beep, wait, beep, wait, beep. Each wait reads the clock until it has
    // moved by 0.1 s, napping between readings instead of spinning.
    static void signal(Platform::Host &host);
    // The milliseconds napped between two clock readings of a wait.
    static constexpr int napMilliseconds = 5;
    // Removes the spaces at both ends; other white space stays.
    static QString trimSpaces(const QString &text);
    // Whether a key press in the write-in box counts as typing: the keys that
    // give a character code, Backspace, Enter and Escape included.
    static bool givesCharacterCode(const QKeyEvent &event);

    // Describes each candidate's option by its row's label, and names it by
    // the label where it has no caption; call after the slate changed them.
    void describeRows();

    QGroupBox *Frame1;
    std::array<QLabel *, 6> lblParty{};
    std::array<OptionButton *, 6> optParty{};
    QLineEdit *txtWriteIn;
    QPushButton *cmdDone;

protected:
    // Option k became selected (it was not before).
    virtual void optParty_Click(int k) = 0;
    virtual void cmdDone_Click() = 0;
    // The first control of the tab order that takes the focus.
    virtual QWidget *firstFocus() const = 0;

    // Records the accepted vote in the tally, saves it and hides the window.
    // A vote the ledger cannot record is refused and the window stays open.
    void recordVote(QString &tally, const QString &quotedName, Vote::Direction direction,
                    const QString &fileName);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Before the key takes effect: typing always starts from the write-in row.
    void txtWriteIn_KeyPress();
    bool focusGiven = false;
};

} // namespace Windows
