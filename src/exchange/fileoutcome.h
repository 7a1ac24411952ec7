#pragma once
// What the import took from one file chosen, or from one recording inside an
// archive chosen. Links Qt Core only.

#include "exchange/runimport.h"
#include "exchange/visibletext.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <vector>

namespace stw {

// No recording comes near this; a larger file is refused unread. In an
// archive, it holds for each file inside.
constexpr qint64 kMaxImportBytes = 100LL * 1024 * 1024;

struct FileOutcome {
  QString path;
  QString entry;  // the recording's name inside the archive at path; empty for a file of its own
  std::vector<FoundRun> runs;
  QStringList notes;  // on what its reader passed over or changed
  QString error;  // why nothing was taken from the file; empty when it was read
};

// A text from outside (a name, a note quoting one) as the preview shows it:
// one line, in the order it is stored (visibletext.h).
inline QString Visible(const QString& text) { return QString::fromStdString(VisibleText(text.toStdString())); }

// The name the preview gives a file: "run.gpx", or "archive.zip: activities/1234.fit".
inline QString ShownName(const FileOutcome& outcome) {
  QString name = QFileInfo(outcome.path).fileName();
  return Visible(outcome.entry.isEmpty() ? name : name + QStringLiteral(": ") + outcome.entry);
}

}  // namespace stw
