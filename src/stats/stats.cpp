#include "stats/stats.h"

#include "runlog/forms.h"

namespace stw {

Stats::Stats(Forms& forms) : QWidget(nullptr), forms_(forms) { setObjectName(QStringLiteral("Stats")); }

// Built with the statistics work.
void Stats::FromMainWindow(int) {}
void Stats::FromRunWindow(int, const RunRecord&) {}

}  // namespace stw
