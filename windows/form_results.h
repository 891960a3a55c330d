#pragma once

#include "windows/form.h"

namespace Windows {

// Both tallies side by side, ranked.
class FormResults : public Form {
    Q_OBJECT
public:
    explicit FormResults(Program &program);
};

} // namespace Windows
