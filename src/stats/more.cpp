#include "stats/more.h"

#include "runlog/forms.h"

namespace stw {

More::More(Forms& forms) : QDialog(nullptr), forms_(forms) { setObjectName(QStringLiteral("More")); }



}  // namespace stw
