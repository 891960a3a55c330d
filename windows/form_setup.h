#pragma once

#include "windows/form.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Windows {

// The first window of every run: the operator picks the slate and whether
// earlier votes are retained.
class FormSetup : public Form {
    Q_OBJECT
public:
    explicit FormSetup(Program &program);

    // Applies the slate to both ballot windows.
    void Primaries();
    // The retain box counts as checked for any value but unchecked.
    bool retainVotes() const;
    bool isDone() const { return done; }

    QLabel *Label1;
    QLabel *Label2;
    std::array<QCheckBox *, 6> chkParty{}; // 1 to 5
    std::array<QLineEdit *, 6> txtCandidate{};
    std::array<QLineEdit *, 6> txtParty{};
    QPushButton *cmdDone;
    QCheckBox *chkRetain;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdDone_Click();
    bool done = false;
};

} // namespace Windows
