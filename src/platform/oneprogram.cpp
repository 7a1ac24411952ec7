#include "platform/oneprogram.h"

#include "platform/dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  socketPath_ = runtime.isEmpty() ? ProgramSocketName(folder_) : QDir(runtime).filePath(ProgramSocketName(folder_));
}

OneProgram::~OneProgram() {
  peers_.clear();
  listener_.reset();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    ::unlink(QFile::encodeName(socketPath_).constData());
  }
}

OneProgram::Claim OneProgram::claimFolder(const QStringList& files) {
  if (handOver(files)) return Claim::HandedOver;
  lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("Rezured.lock")));
  // The lock lasts as long as the program, so only a holder that is gone makes it stale.
  lock_->setStaleLockTime(0);
  for (int attempt = 0;; ++attempt) {
    if (lock_->tryLock(0)) break;
    if (lock_->error() != QLockFile::LockFailedError) {
      // A folder the program may not write in cannot be saved over, by this copy
      // or by another, so the program runs without its lock.
      qCInfo(lcOneProgram) << "no lock in" << folder_ << lock_->error();
      break;
    }
    if (attempt == kLockedTries) return Claim::InUse;
    QThread::msleep(kLockedPauseMs);
    if (handOver(files)) return Claim::HandedOver;
  }
  listen();
  return Claim::Ours;
}

bool OneProgram::handOver(const QStringList& files) {
  sockaddr_un address;
  if (!AddressOf(socketPath_, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Nobody listening refuses at once; a copy that listens answers at once.
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  bool handed = connected && SendAll(fd, Message(files));
  if (handed) {
    // The running copy hangs up once it has read the files.
    char byte = 0;
    while (WaitFor(fd, POLLIN, kAnswerMs) && ::recv(fd, &byte, 1, 0) > 0) {
    }
  }
  ::close(fd);
  if (handed) qCInfo(lcOneProgram) << "handed to the copy running on" << folder_ << files;
  return handed;
}

void OneProgram::listen() {
  sockaddr_un address;
  if (!AddressOf(socketPath_, address)) {
    qCWarning(lcOneProgram) << "cannot listen on" << socketPath_ << "(too long a name)";
    return;
  }
  const QByteArray path = QFile::encodeName(socketPath_);
  // Holding the lock, this is the folder's only program: a socket left by a copy
  // that was killed is in the way, nothing more.
  if (lock_ && lock_->isLocked()) ::unlink(path.constData());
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

void SayLogInUse(const QString& folder) {
  const QString text = QStringLiteral("Another copy of the program is using the run log in %1.\n\nThis copy ends "
                                      "now and changes nothing; go on in the copy that is running, or end it first.")
                           .arg(QDir::toNativeSeparators(folder));
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  // Without a screen nobody could answer the box.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
    MsgBox(nullptr, text, BoxStyle::Exclamation);
}

}  // namespace stw
