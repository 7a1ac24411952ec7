#pragma once
// File > Import Folders: the folders whose new run files are offered for
// import as they arrive (a phone app's or sync tool's folder, Downloads).
// Add picks a folder, Remove takes the selected one off; each change is
// signalled at once for the caller to keep and watch. Offer Passed Over Again
// asks for the files once cancelled in an offer's preview to be offered anew.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace stw {

class ImportFoldersWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ImportFoldersWindow(QWidget* parent = nullptr);

  void setFolders(const QStringList& folders);
  QStringList folders() const;

  QListWidget* folderList;
  QPushButton* addButton;
  QPushButton* removeButton;
  QPushButton* offerAgainButton;
  QPushButton* closeButton;

 Q_SIGNALS:
  void foldersChanged(const QStringList& folders);
  void offerAgainRequested();

 private:
  void addFolder();
  void removeFolder();
  void updateButtons();
};

}  // namespace stw
