#pragma once
// One program per data folder. Two copies on one folder would each rewrite the
// data files from their own log and lose what the other saved, so a start first
// offers its command line to the copy already running on its folder, through a
// Unix-domain socket in the user's runtime folder named after the data folder, and
// ends once that copy has it. A start that finds none takes the folder's lock
// and listens. A lock held by a live process that does not answer means another
// copy is using the log: that start says so, and why it could not reach that
// copy, and changes nothing.
//
// The lock is a kernel lock (flock) on Rezured.lock beside the data files, held
// for the program's life; the file's content only names the holder. The kernel
// drops the lock however its holder ends, so nothing a kill leaves in the file
// can keep the folder locked, and two starts taking over at one instant cannot
// both win, which no test of the content (a process id, then a rename or a
// removal) can promise. Only where the file system has no such locks does the
// content decide: the folder is held while the file names a live process that
// runs this program's executable (there, two starts at one instant may both go on).
//
// Files are handed only to a process of this user: the runtime folder must be
// the user's own and closed to others, the socket file the user's, and the
// listening process the user's (its credentials as the kernel gives them).
// Anything else is passed by as if no copy answered, and the lock decides.
//
// Connecting to a name nobody listens on fails at once, so a first start pays
// for one failed connect and a lock file, before any window is made.
//
// What happens is logged under the category "stridewise.oneprogram" (off
// unless QT_LOGGING_RULES turns its info on), which is how one sees from outside
// which copy took a command line.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace stw {

// The socket's file name for a data folder given by its canonical path: the
// same folder always gives the same name, two folders two names.
QString ProgramSocketName(const QString& canonicalFolder);

// The files named on a command line (its arguments after the program's name),
// made absolute against this start's working directory.
QStringList CommandLineFiles(const QStringList& arguments);

class OneProgram : public QObject {
  Q_OBJECT
 public:
  // For the data folder dataFolder (the working directory, where the data files are).
  explicit OneProgram(const QString& dataFolder);
  ~OneProgram() override;
  OneProgram(const OneProgram&) = delete;
  OneProgram& operator=(const OneProgram&) = delete;

  enum class Claim {
    Ours,        // this start runs the program on the folder, and listens for later ones
    HandedOver,  // the copy running on the folder took the files; this start ends
    InUse,       // a live process holds the folder's lock and does not answer
  };
  // Offers files to a running copy, or takes the folder for this start.
  Claim claimFolder(const QStringList& files);

  // Hears the files of each later start (none when it named none), from the
  // event loop. What came before a receiver was set is handed to it at once.
  void onHandOver(std::function<void(const QStringList&)> receiver);

  const QString& folder() const { return folder_; }
  // The full path of the socket this folder's program listens on.
  const QString& socketPath() const { return socketPath_; }
  // After InUse: the process the lock file names (0 when it names none), and
  // why this start could not hand its files to it.
  qint64 holder() const { return holder_; }
  const QString& unreachable() const { return unreachable_; }

 private:
  struct Peer;
  enum class Lock { Taken, Held, Unusable };
  Lock takeLock();
  bool handOver(const QStringList& files);
  void listen();
  void accept();
  void receive(Peer* peer);
  void deliver(const QStringList& files);

  QString folder_;
  QString runtime_;
  // Empty when the runtime folder may hold the socket; else why not.
  QString runtimeUnsafe_;
  QString socketPath_;
  QString lockPath_;
  int lockFd_ = -1;
  qint64 holder_ = 0;
  QString unreachable_;
  // A plain local socket rather than Qt Network's: the program need not load
  // that library at every start for one connect.
  int listenFd_ = -1;
  std::unique_ptr<QSocketNotifier> listener_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::function<void(const QStringList&)> receiver_;
  std::vector<QStringList> waiting_;
};

// What a start that found one's folder in use tells the user: whose it is, why
// this start could not reach it, and that the files it was given were not opened.
QString LogInUseText(const OneProgram& one, const QStringList& files);
// Says LogInUseText on standard error, and in a message box when there is a
// screen to show it on.
void SayLogInUse(const OneProgram& one, const QStringList& files);

}  // namespace stw
