#pragma once

#include "windows/form.h"

class QLabel;
class QPushButton;

namespace Windows {

// The petition behind the results window's hidden button.
class FormPetition : public Form {
    Q_OBJECT
public:
    explicit FormPetition(Program &program);

    // Number of signatures in a signer list; empty lines are no signatures.
    static int signatureCount(const QString &signers);

    QLabel *Label1;
    QPushButton *cmdSign;
    QPushButton *cmdDone;

private:
    void cmdDone_Click();
    void cmdSign_Click();
};

} // namespace Windows
