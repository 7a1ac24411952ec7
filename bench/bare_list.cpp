// The yardstick of the real-screen start-up benchmark (startup.sh): the least a
// Qt Widgets program can do to put a list of 5000 lines on the screen.

#include <QApplication>
#include <QListWidget>
#include <QStringList>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QListWidget list;
  list.setWindowTitle(QStringLiteral("Bare list"));
  // As the main window's list does: without it the view measures all 5000 lines
  // before it first shows, which would make the yardstick the slow one.
  list.setUniformItemSizes(true);
  QStringList lines;
  lines.reserve(5000);
  // Lines as long as the run log's, so both lists lay out the same amount of text.
  for (int i = 1; i <= 5000; ++i) lines.append(QStringLiteral(" %1,January , 15, 1995,T").arg(i));
  list.addItems(lines);
  list.show();
  return QApplication::exec();
}
