#pragma once

#include "windows/form.h"

class QLabel;
class QPushButton;

namespace Windows {

// The election window: the main window of a run.
class FormVote : public Form {
    Q_OBJECT
public:
    explicit FormVote(Program &program);

    static QString introduction();

    QLabel *lblAbout;
    QPushButton *cmdVote;
    QPushButton *cmdResults;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdVote_Click();
    void cmdResults_Click();
};

} // namespace Windows
