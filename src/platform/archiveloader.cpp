#include "platform/archiveloader.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <dlfcn.h>

#include <atomic>

namespace stw {

namespace {
QMutex g_mutex;
// The table the next reading is given, and the last one opened: readings under
// way keep theirs when a test points the loader elsewhere. Tables and their
// libraries are never freed.
std::atomic<const ArchiveApi*> g_api{nullptr};
std::atomic<const ArchiveApi*> g_last{nullptr};
QString g_problem;
QString g_scriptedPath;

QString Said(const char* text) { return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error"); }

// The table of the library at file, or nullptr with the reason in problem.
const ArchiveApi* Open(const QString& file, QString& problem) {
  const QByteArray name = file.toLocal8Bit();
  void* handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    problem = QStringLiteral("could not be opened (%1)").arg(Said(dlerror()));
    return nullptr;
  }
  auto* api = new ArchiveApi{};
  const char* missing = nullptr;
#define STW_ARCHIVE_RESOLVE(function)                                                               \
  if (!missing) {                                                                                   \
    api->function = reinterpret_cast<decltype(api->function)>(dlsym(handle, "archive_" #function)); \
    if (!api->function) missing = "archive_" #function;                                             \
  }
  STW_ARCHIVE_FUNCTIONS(STW_ARCHIVE_RESOLVE)
#undef STW_ARCHIVE_RESOLVE
  if (missing) {
    delete api;
    dlclose(handle);
    problem = QStringLiteral("lacks its function %1, so it is not the libarchive this program was built for")
                  .arg(QLatin1String(missing));
    return nullptr;
  }
  return api;
}
}  // namespace

const ArchiveApi* ArchiveLibrary() {
  if (const ArchiveApi* api = g_api.load(std::memory_order_acquire)) return api;
  QMutexLocker lock(&g_mutex);
  if (const ArchiveApi* api = g_api.load(std::memory_order_acquire)) return api;
  // One that failed is tried again by the next archive: the user may have installed it since.
  const QString file = g_scriptedPath.isEmpty() ? QString::fromLatin1(kArchiveLibraryFile) : g_scriptedPath;
  QString problem;
  const ArchiveApi* api = Open(file, problem);
  if (!api) {
    g_problem = QStringLiteral("Archives (zip, gz, tar.gz) are read with the system's library %1, which %2. "
                               "Installing the package libarchive13 brings it back.")
                    .arg(file, problem);
    return nullptr;
  }
  g_problem.clear();
  g_last.store(api, std::memory_order_release);
  g_api.store(api, std::memory_order_release);
  return api;
}

QString ArchiveLibraryProblem() {
  QMutexLocker lock(&g_mutex);
  return g_problem;
}

bool ArchiveLibraryOpened() { return g_last.load(std::memory_order_acquire) != nullptr; }

const ArchiveApi& LibArchive() {
  const ArchiveApi* api = g_last.load(std::memory_order_acquire);
  if (!api) qFatal("libarchive was called before ArchiveLibrary() opened it");
  return *api;
}

void OpenArchiveLibraryFrom(const QString& path) {
  QMutexLocker lock(&g_mutex);
  if (path == g_scriptedPath) return;
  g_scriptedPath = path;
  g_api.store(nullptr, std::memory_order_release);
  g_problem.clear();
}

}  // namespace stw
