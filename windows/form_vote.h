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
};

} // namespace Windows
