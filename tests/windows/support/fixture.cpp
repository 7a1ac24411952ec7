/*
 * Gives each window test its own folder, program and windows, and works the main list and the File
 * menu as a user would. SetUp makes the program inside the folder; a test then writes its files
 * and calls startProgram, which builds the windows on that program and runs the start-up. The run
 * helpers reach the list through forms_, so they need that call first.
 */
#include "support/fixture.h"

#include "platform/pointer.h"
#include "main/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace stw::test {

void ProgramFixture::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  previousDir_ = QDir::currentPath();
  QDir::setCurrent(dir_.path());
  // The settings file goes to the configuration folder; keep it in the test's own.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/config")));
  // And what the title window keeps between starts: each test is a first start.
  qputenv("XDG_CACHE_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/cache")));
  program_ = std::make_unique<Program>();
}

void ProgramFixture::TearDown() {
  // The windows were built on the program, so they must go before it does. makeProgramAgain keeps
  // the same order.
  forms_.reset();
  program_.reset();
  SetMousePointer(0);
  // Windows the program let go of with deleteLater go now, as the event loop would.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  // The working directory moves out of the temporary folder before dir_ is destroyed and removes
  // it.
  QDir::setCurrent(previousDir_);
}

void ProgramFixture::makeProgramAgain() {
  forms_.reset();
  program_ = std::make_unique<Program>();
  forms_ = std::make_unique<Forms>(*program_);
}

void ProgramFixture::writeFile(const QString& name, const std::string& bytes) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ProgramFixture::readFile(const QString& name) const {
  QFile file(name);
  // A file that cannot be opened reads as empty, just like one with no bytes; fileExists tells the
  // two apart.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

bool ProgramFixture::fileExists(const QString& name) const { return QFile::exists(name); }

void ProgramFixture::startProgram() {
  forms_ = std::make_unique<Forms>(*program_);
  forms_->start();
}

void ProgramFixture::startWithRunLog(const std::string& bytes) {
  writeFile(QStringLiteral("Rezured.dat"), bytes);
  startProgram();
}

void ProgramFixture::clickRow(QAbstractItemView* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  ASSERT_TRUE(index.isValid()) << "no row " << row;
  // A row out of view has its rectangle outside the viewport, and a click there would miss it.
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList Lines(const QAbstractItemView* list) {
  QStringList lines;
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
  return lines;
}

QStringList ProgramFixture::runLines() const { return Lines(forms_->mainWindow().runList); }

// With no current row the index is invalid, and its row() is -1.
int ProgramFixture::currentRunRow() const { return forms_->mainWindow().runList->currentIndex().row(); }

void ProgramFixture::setCurrentRunRow(int row) { forms_->mainWindow().runList->setCurrentRow(row); }

void ProgramFixture::selectRun(int slot) { clickRow(forms_->mainWindow().runList, slot - 1); }

void ProgramFixture::chooseFileItem(Qt::Key key) {
  MainWindow& list = forms_->mainWindow();
  list.activateWindow();
  // The Alt+F shortcut needs an active window, so the keys wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  QTest::keyClick(&list, Qt::Key_F, Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "Alt+F opened no menu";
  ASSERT_EQ(menu, list.fileMenu);
  QTest::keyClick(menu, key);
}

}  // namespace stw::test
