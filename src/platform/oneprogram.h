#pragma once
// One program per data folder. Two copies on one folder would each rewrite the
// data files from their own log and lose what the other saved, so a start first
// offers its command line to the copy already running on its folder, through a
// Unix-domain socket in the user's runtime folder named after the data folder, and
// ends once that copy has it. A start that finds none takes the folder's lock
// file (Rezured.lock beside the data files) and listens. A lock held by a live
// process that does not answer means another copy is using the log: that start
// says so and changes nothing. The lock of a process that is gone is taken over.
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

class QLockFile;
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

 private:
  struct Peer;
  bool handOver(const QStringList& files);
  void listen();
  void accept();
  void receive(Peer* peer);
  void deliver(const QStringList& files);

  QString folder_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  // A plain local socket rather than Qt Network's: the program need not load
  // that library at every start for one connect.
  int listenFd_ = -1;
  std::unique_ptr<QSocketNotifier> listener_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::function<void(const QStringList&)> receiver_;
  std::vector<QStringList> waiting_;
};

// Tells the user that another copy of the program is using the log in folder:
// on standard error, and in a message box when there is a screen to show it on.
void SayLogInUse(const QString& folder);

}  // namespace stw
