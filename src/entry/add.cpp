#include "entry/add.h"

#include "runlog/forms.h"

#include <QListWidget>

namespace stw {

Add::Add(Forms& forms) : QWidget(nullptr), forms_(forms) {
  setObjectName(QStringLiteral("add"));
  auto makeList = [this](const char* name) {
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    return list;
  };
  List1 = makeList("List1");
  List2 = makeList("List2");
  List3 = makeList("List3");
  List4 = makeList("List4");
  List5 = makeList("List5");
  List6 = makeList("List6");
  List7 = makeList("List7");
}

// The window's controls and hand-over come with the run entry and editing work.
void Add::OpenForNewRun() {}

}  // namespace stw
