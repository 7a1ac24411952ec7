/*
 * Constructs a parentless dialog that keeps a reference to the forms.
 */
#include "entry/emptywarn.h"

#include "runlog/forms.h"

namespace stw {

EmptyWarn::EmptyWarn(Forms& forms) : QDialog(nullptr), forms_(forms) { setObjectName(QStringLiteral("EmptyWarn")); }

void EmptyWarn::Warn() {}

}  // namespace stw
