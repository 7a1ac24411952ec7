#include "platform/oneprogram.h"

#include "platform/dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace stw {

namespace {

Q_LOGGING_CATEGORY(lcOneProgram, "stridewise.oneprogram", QtWarningMsg)

// A message is this word, then each file, each ended by a NUL; an empty entry
// ends the list. A path is never empty and never holds a NUL.
const QByteArray kGreeting = QByteArrayLiteral("stridewise");
// Far more than any desktop hands over at once; a peer that sends more is cut off.
constexpr qint64 kLongestMessage = 4 * 1024 * 1024;
constexpr int kConnectMs = 1000;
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

}  // namespace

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

OneProgram::~OneProgram() = default;

OneProgram::Claim OneProgram::ClaimFolder(const QStringList& files) {
  if (HandOver(files)) return Claim::HandedOver;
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
    if (HandOver(files)) return Claim::HandedOver;
  }
  Listen();
  return Claim::Ours;
}

bool OneProgram::HandOver(const QStringList& files) {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.write(Message(files));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(kAnswerMs)) return false;
  // The running copy hangs up once it has read the files.
  if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(kAnswerMs);
  qCInfo(lcOneProgram) << "handed to the copy running on" << folder_ << files;
  return true;
}

void OneProgram::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, this is the folder's only program: a socket left by a copy
  // that was killed is in the way, nothing more.
  if (lock_ && lock_->isLocked()) QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) {
    qCWarning(lcOneProgram) << "cannot listen on" << socketPath_ << server_->errorString();
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      auto buffer = std::make_shared<QByteArray>();
      auto read = [this, socket, buffer] {
        buffer->append(socket->readAll());
        QStringList files;
        bool bad = false;
        if (ReadMessage(*buffer, files, bad)) {
          socket->disconnectFromServer();
          Deliver(files);
        } else if (bad || buffer->size() > kLongestMessage) {
          socket->abort();
        }
      };
      connect(socket, &QLocalSocket::readyRead, this, read);
      if (socket->bytesAvailable() > 0) read();
    }
  });
  qCInfo(lcOneProgram) << "listening on" << socketPath_ << "for" << folder_;
}

void OneProgram::OnHandOver(std::function<void(const QStringList&)> receiver) {
  receiver_ = std::move(receiver);
  for (const QStringList& files : std::exchange(waiting_, {})) receiver_(files);
}

void OneProgram::Deliver(const QStringList& files) {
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
