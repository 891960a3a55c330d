#pragma once

#include "windows/form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Windows {

// What the two ballot windows share: the frame of candidate rows (row 0 the
// write-in), the write-in box and Done.
class Ballot : public Form {
    Q_OBJECT
public:
    explicit Ballot(Program &program);

    QGroupBox *Frame1;
    std::array<QLabel *, 6> lblParty{};
    std::array<OptionButton *, 6> optParty{};
    QLineEdit *txtWriteIn;
    QPushButton *cmdDone;
};

} // namespace Windows
