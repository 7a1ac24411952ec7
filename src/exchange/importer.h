#pragma once
// File > Import Runs: asks for the files, reads them one piece at a time from
// the event loop behind a progress dialog that can be cancelled, then shows
// what was found in ImportPreview. Nothing reaches the run table before the
// preview's Import; runsImported() follows it.

#include "exchange/runfile.h"
#include "runlog/program.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QProgressDialog;
class QTimer;
class QWidget;

namespace stw {

class ImportPreview;

class Importer : public QObject {
  Q_OBJECT
 public:
  // parent is the window the dialogs open over; it does not own the importer.
  Importer(Program& program, QWidget* parent);
  ~Importer() override;

  // Asks for the files (starting in the folder picked last) and reads them.
  void Begin();
  // Reads the given files; the preview follows once the timer has read them all.
  void Read(const QStringList& paths);

  bool reading() const { return current_ < paths_.size(); }
  // The preview of the last import while it is open.
  ImportPreview* preview() const;

  QTimer* ImportTimer;
  QProgressDialog* ImportProgress = nullptr;

 Q_SIGNALS:
  void runsImported();

 private:
  void Step();
  void ShowPreview();
  void Cancel();
  void UpdateProgress();

  Program& program_;
  QWidget* parent_;
  QStringList paths_;
  qsizetype current_ = 0;
  std::unique_ptr<RunFileReading> reading_;
  std::vector<FileOutcome> outcomes_;
  QPointer<ImportPreview> preview_;
};

}  // namespace stw
