#include "stats/prtform.h"

#include "runlog/forms.h"

namespace stw {

PrtForm::PrtForm(Forms& forms) : QMainWindow(nullptr), forms_(forms) { setObjectName(QStringLiteral("PrtForm")); }

// Built with the run list page work.
void PrtForm::ShowRunListPreview() {}

}  // namespace stw
