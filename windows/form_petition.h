// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/form.h"

namespace Windows {

// The petition behind the results window's hidden button.
class FormPetition : public Form {
    Q_OBJECT
public:
    explicit FormPetition(Program &program);

private:
    void cmdDone_Click();
    void cmdSign_Click();
};

} // namespace Windows
