/*
 * Finds the drawing library when DrawingLibrary is first called, checks that its table fits this
 * program, and hands out the same pointer until a test names another path. Only success is cached:
 * after a failure the next call searches again, and the reason waits in g_problem. The state is
 * plain globals without a lock, so calls must not overlap.
 */
#include "platform/drawingloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace stw {

namespace {
const drawing::Api* g_api = nullptr;
// Stays true even when OpenDrawingLibraryFrom clears g_api, since the earlier library is still
// loaded.
bool g_opened = false;
QString g_problem;
QString g_scriptedPath;

QStringList Places() {
  const QString file = QStringLiteral(STW_DRAWING_FILE);
  QStringList places;
  const QString programDir = QCoreApplication::applicationDirPath();
  // Empty without an application object; the path would then start at the root folder.
  if (!programDir.isEmpty()) {
    places << programDir + QLatin1Char('/') + file;
    places << QDir::cleanPath(programDir + QStringLiteral("/" STW_DRAWING_INSTALL_DIR "/") + file);
  }
  places << QStringLiteral(STW_DRAWING_BUILD_DIR "/") + file;
  places.removeDuplicates();
  return places;
}

// The table of the library at path, or nullptr with the reason in problem.
const drawing::Api* Open(const QString& path, QString& problem) {
  QLibrary library(path);
  // The QLibrary object ends with this function, but the table returned points into the library,
  // which must stay loaded.
  library.setLoadHints(QLibrary::PreventUnloadHint);
  if (!library.load()) {
    problem = library.errorString();
    return nullptr;
  }
  auto entry = reinterpret_cast<drawing::Entry>(library.resolve(drawing::kEntryName));
  const drawing::Api* api = entry ? entry() : nullptr;
  // version is the table's first member, so it can be read before the rest of the layout is relied
  // on.
  if (!api || api->version != drawing::kVersion) {
    problem = QStringLiteral("%1 belongs to another version of Stridewise").arg(path);
    return nullptr;
  }
  return api;
}
}  // namespace

const drawing::Api* DrawingLibrary() {
  if (g_api) return g_api;
  const QStringList places = g_scriptedPath.isEmpty() ? Places() : QStringList{g_scriptedPath};
  QString problem;
  for (const QString& path : places) {
    if (!QFileInfo::exists(path)) continue;
    // A file that fails does not end the search. problem keeps the latest failure and absent files
    // leave it alone, so empty after the loop stands for none found.
    if ((g_api = Open(path, problem))) {
      g_opened = true;
      g_problem.clear();
      return g_api;
    }
  }
  const QString file = QStringLiteral(STW_DRAWING_FILE);
  if (problem.isEmpty())
    problem = QStringLiteral("was not found in %1").arg(QDir::toNativeSeparators(places.join(QStringLiteral(", "))));
  else
    problem = QStringLiteral("could not be opened: %1").arg(problem);
  g_problem = QStringLiteral("Graphs and printing need the file %1, which %2. Reinstall Stridewise to bring it back.")
                  .arg(file, problem);
  return nullptr;
}

QString DrawingLibraryProblem() { return g_problem; }

bool DrawingLibraryOpened() { return g_opened; }

void OpenDrawingLibraryFrom(const QString& path) {
  if (path == g_scriptedPath) return;
  g_scriptedPath = path;
  g_api = nullptr;
}

}  // namespace stw
