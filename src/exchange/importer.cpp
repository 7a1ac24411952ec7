#include "exchange/importer.h"

#include "exchange/importpreview.h"
#include "platform/dialogs.h"
#include "platform/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

namespace stw {

namespace {
const QString kIniFile = QStringLiteral("STW.INI");
const QString kSection = QStringLiteral("Settings");
const QString kFolderKey = QStringLiteral("ImportFolder");
constexpr int kProgressSteps = 1000;
}  // namespace

Importer::Importer(Program& program, QWidget* parent) : program_(program), parent_(parent) {
  setObjectName(QStringLiteral("Importer"));
  ImportTimer = new QTimer(this);
  ImportTimer->setObjectName(QStringLiteral("ImportTimer"));
  ImportTimer->setSingleShot(true);
  ImportTimer->setInterval(0);
  connect(ImportTimer, &QTimer::timeout, this, [this] { Step(); });
}

Importer::~Importer() = default;

ImportPreview* Importer::preview() const { return preview_.data(); }

void Importer::Begin() {
  if (reading() || preview_) return;
  QString folder;
  GetPrivateProfileString(kSection, kFolderKey, QString(), folder, 4096, kIniFile);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QStringList paths =
      OpenFilesDialog(parent_, QStringLiteral("Import Runs"), folder,
                      QStringLiteral("Runs (*.gpx *.tcx *.csv);;GPX tracks (*.gpx);;TCX activities (*.tcx);;"
                                     "Exported runs (*.csv);;All files (*)"));
  if (paths.isEmpty()) return;
  WritePrivateProfileString(kSection, kFolderKey, QFileInfo(paths.constFirst()).absolutePath(), kIniFile);
  Read(paths);
}

void Importer::Read(const QStringList& paths) {
  if (reading() || paths.isEmpty()) return;
  paths_ = paths;
  current_ = 0;
  outcomes_.clear();
  reading_ = std::make_unique<RunFileReading>(paths_.constFirst());
  // One file is usually read before anyone could look; several get the dialog at once.
  ImportProgress = new QProgressDialog(QStringLiteral("Reading the files..."), QStringLiteral("Cancel"), 0,
                                       kProgressSteps, parent_);
  ImportProgress->setObjectName(QStringLiteral("ImportProgress"));
  ImportProgress->setWindowTitle(QStringLiteral("Import Runs"));
  ImportProgress->setWindowModality(Qt::WindowModal);
  ImportProgress->setAutoClose(false);
  ImportProgress->setAutoReset(false);
  ImportProgress->setMinimumDuration(paths_.size() > 1 ? 0 : 500);
  ImportProgress->setValue(0);
  connect(ImportProgress, &QProgressDialog::canceled, this, [this] { Cancel(); });
  if (paths_.size() > 1) ImportProgress->show();
  ImportTimer->start();
}

void Importer::Step() {
  // Tests fire the timer by hand; stopping it first keeps one piece per tick.
  ImportTimer->stop();
  if (!reading()) return;
  if (!reading_->Step()) {
    outcomes_.push_back(reading_->Take());
    reading_.reset();
    if (++current_ < paths_.size()) reading_ = std::make_unique<RunFileReading>(paths_[current_]);
  }
  if (!reading()) return ShowPreview();
  UpdateProgress();
  ImportTimer->start();
}

void Importer::UpdateProgress() {
  if (!ImportProgress) return;
  double part = 0;
  if (reading_ && reading_->size() > 0)
    part = static_cast<double>(reading_->bytesRead()) / static_cast<double>(reading_->size());
  double done = (static_cast<double>(current_) + std::min(part, 1.0)) / static_cast<double>(paths_.size());
  ImportProgress->setLabelText(QStringLiteral("Reading %1 (%2 of %3)...")
                                   .arg(QFileInfo(paths_[current_]).fileName())
                                   .arg(current_ + 1)
                                   .arg(paths_.size()));
  ImportProgress->setValue(static_cast<int>(done * kProgressSteps));
}

void Importer::Cancel() {
  ImportTimer->stop();
  reading_.reset();
  outcomes_.clear();
  paths_.clear();
  current_ = 0;
  if (ImportProgress) {
    ImportProgress->deleteLater();
    ImportProgress = nullptr;
  }
}

void Importer::ShowPreview() {
  if (ImportProgress) {
    // Closing it would report a cancel.
    ImportProgress->disconnect(this);
    ImportProgress->deleteLater();
    ImportProgress = nullptr;
  }
  paths_.clear();
  current_ = 0;
  preview_ = new ImportPreview(program_, std::move(outcomes_), parent_);
  outcomes_.clear();
  connect(preview_, &ImportPreview::runsImported, this, &Importer::runsImported);
  // Closed, it goes later; the next import need not wait for that.
  connect(preview_, &QDialog::finished, this, [this] { preview_ = nullptr; });
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

}  // namespace stw
