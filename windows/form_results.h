#pragma once

#include "windows/form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace Windows {

// Both tallies side by side, ranked.
class FormResults : public Form {
    Q_OBJECT
public:
    explicit FormResults(Program &program);

    QLabel *Label1;
    QLabel *Label2;
    QListWidget *List1;
    QListWidget *List2;
    QPushButton *cmdDone;
    // Hidden for good: the petition is there for those who know.
    QPushButton *cmdPetition;

protected:
    // Ranks both tallies into the data texts and lists them again.
    void activated() override;

private:
    void cmdDone_Click();
    void cmdPetition_Click();
};

} // namespace Windows
