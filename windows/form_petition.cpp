#include "windows/form_petition.h"

namespace Windows {

FormPetition::FormPetition(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formPetition"));
    setWindowTitle(QStringLiteral("Form1"));
    resizeToDesign(5088, 4584);
}

} // namespace Windows
