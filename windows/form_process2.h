// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/ballot.h"

namespace Windows {

// The modified ballot: one vote for or against one name.
class FormProcess2 : public Ballot {
    Q_OBJECT
public:
    explicit FormProcess2(Program &program);

protected:
    void activated() override;
    void optParty_Click(int k) override;
    void cmdDone_Click() override;
    QWidget *firstFocus() const override;

private:
    OptionButton *voteForOption;
    OptionButton *voteAgainstOption;
};

} // namespace Windows
