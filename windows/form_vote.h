// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/form.h"

namespace Windows {

// The election window: the main window of a run.
class FormVote : public Form {
    Q_OBJECT
public:
    explicit FormVote(Program &program);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdVote_Click();
    void cmdResults_Click();
    // From the first voter on, coming back to the window reads only its
    // title and the focused button.
    void introductionRead();
};

} // namespace Windows
