#include "windows/form_results.h"

namespace Windows {

FormResults::FormResults(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formResults"));
    setWindowTitle(QStringLiteral("Results of Simulated Election"));
    resizeToDesign(8040, 5472);
}

} // namespace Windows
