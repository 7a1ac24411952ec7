/*
 * Sets up a parentless main window that keeps its Forms reference.
 */
#include "graphs/graph2.h"

#include "runlog/forms.h"

namespace stw {

Graph2::Graph2(Forms& forms) : QMainWindow(nullptr), forms_(forms) { setObjectName(QStringLiteral("Graph2")); }



}  // namespace stw
