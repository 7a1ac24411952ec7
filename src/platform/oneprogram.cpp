#include "platform/oneprogram.h"

#include "platform/dialogs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace stw {

namespace {

Q_LOGGING_CATEGORY(lcOneProgram, "stridewise.oneprogram", QtWarningMsg)

// A message is this word, then each file, each ended by a NUL; an empty entry
// ends the list. A path is never empty and never holds a NUL.
const QByteArray kGreeting = QByteArrayLiteral("stridewise");
// Far more than any desktop hands over at once; a peer that sends more is cut off.
constexpr qint64 kLongestMessage = 4 * 1024 * 1024;
constexpr int kAnswerMs = 3000;
// A copy started at the same moment holds the lock a moment before it listens.
constexpr int kLockedTries = 10;
constexpr int kLockedPauseMs = 100;
// An empty lock file younger than this may be one a start is writing just now.
constexpr int kFreshLockMs = 1000;

QByteArray Message(const QStringList& files) {
  QByteArray message = kGreeting;
  message.append('\0');
  for (const QString& file : files) {
    message.append(QFile::encodeName(file));
    message.append('\0');
  }
  message.append('\0');
  return message;
}

// The files of a whole message; false while it is incomplete, or when it is no
// message of the program's (bad set then).
bool ReadMessage(const QByteArray& bytes, QStringList& files, bool& bad) {
  const QList<QByteArray> entries = bytes.split('\0');
  // The last entry is what follows the last NUL: never a whole one.
  if (entries.size() < 2) return false;
  if (entries[0] != kGreeting) {
    bad = true;
    return false;
  }
  for (qsizetype i = 1; i + 1 < entries.size(); ++i) {
    if (entries[i].isEmpty()) return true;
    files.append(QFile::decodeName(entries[i]));
  }
  files.clear();
  return false;
}

// A socket address for a path, or false when the path is too long for one.
bool AddressOf(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return true;
}

// Waits until fd can be read or written (events), at most ms; false on a time-out or an error.
bool WaitFor(int fd, short events, int ms) {
  pollfd one{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&one, 1, ms);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

bool SendAll(int fd, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, kAnswerMs)) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

// The lock file's content, as Qt's own lock files have it (process id, program
// name, host, machine and boot), so that older copies, which used those, read it.
QByteArray LockContent() {
  const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  return QByteArray::number(::getpid()) + '\n' + QFileInfo(exe).fileName().toUtf8() + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

// The process a lock file names, or 0. A file made a moment ago whose first line
// is not whole yet is read again once its maker has had time to write it.
qint64 LockHolder(const QString& path) {
  for (int waited = 0;; waited += kLockedPauseMs) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray content = file.read(4096);
    const qsizetype end = content.indexOf('\n');
    if (end > 0) {
      bool ok = false;
      const qint64 pid = content.left(end).toLongLong(&ok);
      return ok && pid > 0 ? pid : 0;
    }
    const qint64 age = QFileInfo(file).lastModified().msecsTo(QDateTime::currentDateTime());
    if (age > kFreshLockMs || waited >= kFreshLockMs) return 0;
    QThread::msleep(kLockedPauseMs);
  }
}

// A process's executable, without the mark of one replaced since it started.
QString ExecutableOf(const QString& pid) {
  QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
  if (exe.endsWith(QLatin1String(" (deleted)"))) exe.chop(10);
  return exe;
}

// Whether pid is a live process that runs this program's executable.
bool RunsThisProgram(qint64 pid) {
  if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return false;
  const QString exe = ExecutableOf(QString::number(pid));
  // Another user's process hides its executable: alive, it may well be a copy.
  if (exe.isEmpty()) return true;
  return exe == ExecutableOf(QStringLiteral("self"));
}

// Whether fd is still the file at path: a holder that ends removes the file, and
// a start that opened it just before locks a file nobody else will look at.
bool IsFileAt(int fd, const QByteArray& path) {
  struct stat opened, named;
  return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Empty when folder may hold the socket: a folder of this user's, closed to others.
QString UnsafeRuntime(const QString& folder) {
  if (folder.isEmpty()) return QStringLiteral("there is no runtime folder to hold it");
  struct stat info;
  const QString shown = QDir::toNativeSeparators(folder);
  if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return QStringLiteral("the runtime folder %1 is missing").arg(shown);
  if (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return QStringLiteral("the runtime folder %1 is not this user's own, closed to others").arg(shown);
  return {};
}

bool IsReadOnly(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  struct statvfs fs;
  return (::statvfs(path.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0) ||
         ::access(path.constData(), W_OK) != 0;
}

// The user id of the process at the other end of a connected socket, or -1.
long PeerUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return -1;
  return static_cast<long>(credentials.uid);
}

}  // namespace

// One later start's connection, read from the event loop until its message is whole.
struct OneProgram::Peer {
  int fd = -1;
  QByteArray buffer;
  std::unique_ptr<QSocketNotifier> notifier;
  ~Peer() {
    notifier.reset();
    if (fd >= 0) ::close(fd);
  }
};

QString ProgramSocketName(const QString& canonicalFolder) {
  const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(canonicalFolder), QCryptographicHash::Sha256);
  return QStringLiteral("stridewise-") + QString::fromLatin1(hash.toHex().left(32));
}

QStringList CommandLineFiles(const QStringList& arguments) {
  QStringList files;
  for (qsizetype i = 1; i < arguments.size(); ++i)
    if (!arguments[i].isEmpty()) files.append(QFileInfo(arguments[i]).absoluteFilePath());
  return files;
}

OneProgram::OneProgram(const QString& dataFolder) {
  const QFileInfo info(dataFolder);
  folder_ = info.canonicalFilePath();
  if (folder_.isEmpty()) folder_ = info.absoluteFilePath();
  lockPath_ = QDir(folder_).filePath(QStringLiteral("Rezured.lock"));
  runtime_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  runtimeUnsafe_ = UnsafeRuntime(runtime_);
  socketPath_ = QDir(runtime_.isEmpty() ? QDir::tempPath() : runtime_).filePath(ProgramSocketName(folder_));
}

OneProgram::~OneProgram() {
  peers_.clear();
  listener_.reset();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    ::unlink(QFile::encodeName(socketPath_).constData());
  }
  if (lockFd_ >= 0) {
    // Removed while still locked, so a start that opened it meanwhile sees it gone.
    ::unlink(QFile::encodeName(lockPath_).constData());
    ::close(lockFd_);
  }
}

OneProgram::Claim OneProgram::claimFolder(const QStringList& files) {
  if (handOver(files)) return Claim::HandedOver;
  for (int attempt = 0;; ++attempt) {
    const Lock lock = takeLock();
    if (lock == Lock::Taken) break;
    if (lock == Lock::Unusable) {
      // A folder the program may not write in cannot be saved over, by this copy
      // or by another, so the program runs without its lock.
      qCInfo(lcOneProgram) << "no lock in" << folder_ << std::strerror(errno);
      break;
    }
    if (attempt == kLockedTries) {
      holder_ = LockHolder(lockPath_);
      qCInfo(lcOneProgram) << "in use by process" << holder_ << "unreachable:" << unreachable_;
      return Claim::InUse;
    }
    QThread::msleep(kLockedPauseMs);
    if (handOver(files)) return Claim::HandedOver;
  }
  listen();
  return Claim::Ours;
}

OneProgram::Lock OneProgram::takeLock() {
  const QByteArray path = QFile::encodeName(lockPath_);
  for (;;) {
    bool writable = true;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      // A lock file in a folder this user may not write in still tells whether it is held.
      writable = false;
      fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
      if (errno == EINTR) continue;
      return Lock::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (!IsFileAt(fd, path)) {
        ::close(fd);
        continue;
      }
    } else if (errno == EWOULDBLOCK || errno == EINTR) {
      ::close(fd);
      return Lock::Held;
    } else {
      // No kernel locks on this file system: the file's content is all there is.
      const qint64 named = LockHolder(lockPath_);
      if (named != ::getpid() && RunsThisProgram(named)) {
        ::close(fd);
        return Lock::Held;
      }
      qCInfo(lcOneProgram) << "no kernel lock in" << folder_ << "; the lock file names" << named;
    }
    if (writable) {
      const QByteArray content = LockContent();
      if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, content.constData(), static_cast<std::size_t>(content.size()), 0) !=
                                         static_cast<ssize_t>(content.size()))
        qCInfo(lcOneProgram) << "could not name this process in" << lockPath_ << std::strerror(errno);
    }
    lockFd_ = fd;
    return Lock::Taken;
  }
}

bool OneProgram::handOver(const QStringList& files) {
  if (!runtimeUnsafe_.isEmpty()) {
    unreachable_ = runtimeUnsafe_;
    return false;
  }
  const QString shown = QDir::toNativeSeparators(socketPath_);
  sockaddr_un address;
  if (!AddressOf(socketPath_, address)) {
    unreachable_ = QStringLiteral("its path %1 is too long for a socket's name (at most %2 bytes)")
                       .arg(shown, QString::number(sizeof address.sun_path - 1));
    return false;
  }
  // No copy can listen in a read-only folder, whatever was left in it.
  const auto noCopyThere = [this](const QString& otherwise) {
    return IsReadOnly(runtime_)
               ? QStringLiteral("the runtime folder %1 is read-only").arg(QDir::toNativeSeparators(runtime_))
               : otherwise;
  };
  struct stat info;
  if (::lstat(address.sun_path, &info) != 0) {
    unreachable_ = noCopyThere(QStringLiteral("there is none at %1 (the running copy may have another runtime "
                                              "folder, XDG_RUNTIME_DIR, or reach this folder by another path)")
                                   .arg(shown));
    return false;
  }
  if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid()) {
    unreachable_ = QStringLiteral("%1 is not a socket of this user's").arg(shown);
    qCWarning(lcOneProgram) << "passed by" << socketPath_ << "owned by user" << info.st_uid;
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    unreachable_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // Nobody listening refuses at once; a copy that listens answers at once.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const QString error = QString::fromLocal8Bit(std::strerror(errno));
    unreachable_ = noCopyThere(QStringLiteral("nothing answers at %1 (%2)").arg(shown, error));
    ::close(fd);
    return false;
  }
  // The socket file may have been swapped since it was looked at; the listener's
  // credentials cannot be.
  const long user = PeerUser(fd);
  if (user != static_cast<long>(::geteuid())) {
    unreachable_ = QStringLiteral("the process listening at %1 is not this user's").arg(shown);
    qCWarning(lcOneProgram) << "passed by" << socketPath_ << "a listener of user" << user;
    ::close(fd);
    return false;
  }
  bool handed = SendAll(fd, Message(files));
  if (handed) {
    // The running copy hangs up once it has read the files.
    char byte = 0;
    while (WaitFor(fd, POLLIN, kAnswerMs) && ::recv(fd, &byte, 1, 0) > 0) {
    }
  } else {
    unreachable_ = QStringLiteral("the copy listening at %1 did not take the files").arg(shown);
  }
  ::close(fd);
  if (handed) qCInfo(lcOneProgram) << "handed to the copy running on" << folder_ << files;
  return handed;
}

void OneProgram::listen() {
  if (!runtimeUnsafe_.isEmpty()) {
    qCWarning(lcOneProgram) << "cannot listen:" << runtimeUnsafe_;
    return;
  }
  sockaddr_un address;
  if (!AddressOf(socketPath_, address)) {
    qCWarning(lcOneProgram) << "cannot listen on" << socketPath_ << "(too long a name)";
    return;
  }
  const QByteArray path = QFile::encodeName(socketPath_);
  // Holding the lock, this is the folder's only program: a socket left by a copy
  // that was killed is in the way, nothing more.
  if (lockFd_ >= 0) ::unlink(path.constData());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
    qCWarning(lcOneProgram) << "cannot listen on" << socketPath_ << std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return;
  }
  listenFd_ = fd;
  listener_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(listener_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
  qCInfo(lcOneProgram) << "listening on" << socketPath_ << "for" << folder_;
}

void OneProgram::accept() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // Only this user's starts hand files over.
    if (PeerUser(fd) != static_cast<long>(::geteuid())) {
      ::close(fd);
      continue;
    }
    auto peer = std::make_unique<Peer>();
    peer->fd = fd;
    peer->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Peer* raw = peer.get();
    connect(peer->notifier.get(), &QSocketNotifier::activated, this, [this, raw] { receive(raw); });
    peers_.push_back(std::move(peer));
  }
}

void OneProgram::receive(Peer* peer) {
  char chunk[4096];
  bool closed = false;
  for (;;) {
    const ssize_t n = ::recv(peer->fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      peer->buffer.append(chunk, static_cast<qsizetype>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  QStringList files;
  bool bad = false;
  const bool whole = ReadMessage(peer->buffer, files, bad);
  if (!whole && !bad && !closed && peer->buffer.size() <= kLongestMessage) return;
  // Hung up (the sender's sign that its files arrived), or cut off.
  std::erase_if(peers_, [peer](const std::unique_ptr<Peer>& p) { return p.get() == peer; });
  if (whole) deliver(files);
}

void OneProgram::onHandOver(std::function<void(const QStringList&)> receiver) {
  receiver_ = std::move(receiver);
  for (const QStringList& files : std::exchange(waiting_, {})) receiver_(files);
}

void OneProgram::deliver(const QStringList& files) {
  qCInfo(lcOneProgram) << "handed over by another start:" << files;
  if (receiver_) receiver_(files);
  else waiting_.push_back(files);
}

QString LogInUseText(const OneProgram& one, const QStringList& files) {
  QString text = QStringLiteral("Another copy of the program is using the run log in %1.")
                     .arg(QDir::toNativeSeparators(one.folder()));
  const QString why = one.unreachable().isEmpty() ? QStringLiteral("it did not answer") : one.unreachable();
  if (one.holder() > 0)
    text += QStringLiteral(" It is process %1, and its socket is not reachable: %2.")
                .arg(QString::number(one.holder()), why);
  else
    text += QStringLiteral(" Its socket is not reachable: %1.").arg(why);
  if (!files.isEmpty()) {
    QStringList shown;
    for (const QString& file : files) shown.append(QDir::toNativeSeparators(file));
    text += QStringLiteral("\n\nThese files were not opened: %1.").arg(shown.join(QStringLiteral(", ")));
  }
  return text + QStringLiteral("\n\nThis copy ends now and changes nothing; go on in the copy that is running, or "
                               "end it first.");
}

void SayLogInUse(const OneProgram& one, const QStringList& files) {
  const QString text = LogInUseText(one, files);
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  // Without a screen nobody could answer the box.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
    MsgBox(nullptr, text, BoxStyle::Exclamation);
}

}  // namespace stw
