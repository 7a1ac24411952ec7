#include "entry/delwarn.h"

#include "runlog/forms.h"

namespace stw {

DelWarn::DelWarn(Forms& forms) : QDialog(nullptr), forms_(forms) { setObjectName(QStringLiteral("DelWarn")); }

// Until the confirmation window is built, nothing is ever confirmed.
void DelWarn::Ask() { forms_.program().DeleteConfirmed = 0; }

}  // namespace stw
