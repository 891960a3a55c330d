// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/ballot.h"

namespace Windows {

// The single-choice ballot: one for vote for one name.
class FormProcess1 : public Ballot {
    Q_OBJECT
public:
    explicit FormProcess1(Program &program);

protected:
    void activated() override;
    void optParty_Click(int k) override;
    void cmdDone_Click() override;
    QWidget *firstFocus() const override;
};

} // namespace Windows
