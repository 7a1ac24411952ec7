#include "graphs/ctrl.h"

#include "runlog/forms.h"

namespace stw {

Ctrl::Ctrl(Forms& forms) : QDialog(nullptr), forms_(forms) { setObjectName(QStringLiteral("CTRL")); }



}  // namespace stw
