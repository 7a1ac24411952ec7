/*
 * Lets the user edit the list of folders searched for new runs. The list widget itself is the only
 * store: setFolders() fills it, folders() reads it back, and each addition or removal emits the
 * whole new list at once, so Close has nothing left to commit. The owner is expected to act on the
 * signals, as the dialog saves nothing itself.
 */
#include "main/importfolderswindow.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stw {

ImportFoldersWindow::ImportFoldersWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImportFolders"));
  setWindowTitle(QStringLiteral("Import Folders"));
  auto* layout = new QVBoxLayout(this);
  auto* caption = new QLabel(QStringLiteral("&Folders whose new runs are offered for import:"), this);
  layout->addWidget(caption);
  folderList = new QListWidget(this);
  folderList->setObjectName(QStringLiteral("FolderList"));
  folderList->setAccessibleName(QStringLiteral("Import folders"));
  // Makes the caption's Alt+F shortcut move the focus to the list.
  caption->setBuddy(folderList);
  layout->addWidget(folderList);
  auto* buttons = new QHBoxLayout;
  addButton = new QPushButton(QStringLiteral("&Add\u2026"), this);
  addButton->setObjectName(QStringLiteral("AddFolder"));
  removeButton = new QPushButton(QStringLiteral("&Remove"), this);
  removeButton->setObjectName(QStringLiteral("RemoveFolder"));
  offerAgainButton = new QPushButton(QStringLiteral("&Offer Passed Over Again"), this);
  offerAgainButton->setObjectName(QStringLiteral("OfferAgain"));
  closeButton = new QPushButton(QStringLiteral("&Close"), this);
  closeButton->setObjectName(QStringLiteral("CloseFolders"));
  for (QPushButton* b : {addButton, removeButton, offerAgainButton, closeButton}) {
    b->setAutoDefault(true);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(addButton, &QPushButton::clicked, this, &ImportFoldersWindow::addFolder);
  connect(removeButton, &QPushButton::clicked, this, &ImportFoldersWindow::removeFolder);
  // Passed straight on as a signal; the dialog keeps no record of runs passed over.
  connect(offerAgainButton, &QPushButton::clicked, this, &ImportFoldersWindow::offerAgainRequested);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(folderList, &QListWidget::currentRowChanged, this, &ImportFoldersWindow::updateButtons);
  updateButtons();
}

// Emits no foldersChanged, since the caller already knows this list. The first row is selected so
// that Remove works at once.
void ImportFoldersWindow::setFolders(const QStringList& folders) {
  folderList->clear();
  folderList->addItems(folders);
  if (!folders.isEmpty()) folderList->setCurrentRow(0);
  updateButtons();
}

QStringList ImportFoldersWindow::folders() const {
  QStringList all;
  for (int i = 0; i < folderList->count(); ++i) all.append(folderList->item(i)->text());
  return all;
}

void ImportFoldersWindow::addFolder() {
  const QString picked = FolderDialog(this, QStringLiteral("Add Import Folder"), QDir::homePath());
  if (picked.isEmpty()) return;
  // Cleaned before the comparison, so a folder picked as "/runs/" matches "/runs" and is not
  // listed twice.
  const QString folder = QDir::cleanPath(picked);
  if (!folders().contains(folder)) {
    folderList->addItem(folder);
    Q_EMIT foldersChanged(folders());
  }
  // Runs for a folder already listed too, so picking it again just selects its row.
  folderList->setCurrentRow(static_cast<int>(folders().indexOf(folder)));
}

void ImportFoldersWindow::removeFolder() {
  const int row = folderList->currentRow();
  if (row < 0) return;
  // takeItem() hands over ownership of the item, so it must be deleted here.
  delete folderList->takeItem(row);
  Q_EMIT foldersChanged(folders());
  // Repeated once the row is gone, so that Remove is disabled after the last folder is taken out.
  updateButtons();
}

void ImportFoldersWindow::updateButtons() { removeButton->setEnabled(folderList->currentRow() >= 0); }

}  // namespace stw
