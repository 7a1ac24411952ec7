#include "graphs/health.h"

#include "runlog/forms.h"

#include <QListWidget>

namespace stw {

Health::Health(Forms& forms) : QWidget(nullptr), forms_(forms) {
  setObjectName(QStringLiteral("Health"));
  auto makeList = [this](const char* name) {
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    return list;
  };
  SSList1 = makeList("SSList1");
  SSList2 = makeList("SSList2");
  SSList3 = makeList("SSList3");
  SSlist4 = makeList("SSlist4");
  SSList5 = makeList("SSList5");
}

// The window's controls and hand-over come with the health log work.
void Health::OpenFromMainWindow() {}

}  // namespace stw
