#pragma once
// The kinds of file the import reads, one line each: the name a refusal and
// the open dialog give it, the file name suffixes that are its own, a test on
// the first bytes of a file whose name says nothing, and its reader. A new
// format is its reader's file and one line in formats.cpp. Links Qt Core only.

#include "exchange/archive.h"
#include "exchange/runreader.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>
#include <vector>

namespace stw {

// A recording of a run (read from archives too), the program's own export, or
// an archive of recordings.
enum class FormatKind { Recording, Export, Archive };

struct RunFormat {
  QString name;         // as a sentence names the kind: "GPX", "exported CSV runs"
  QString title;        // of its line in the open dialog's filter
  QStringList suffixes; // lower case, without the dot
  bool (*claims)(std::string_view head);
  std::unique_ptr<RunReader> (*makeReader)();
  FormatKind kind = FormatKind::Recording;
};

const std::vector<RunFormat>& RunFormats();

// The format a file name's suffix (any case) is the suffix of; null when none.
const RunFormat* FormatOfSuffix(QStringView suffix);
// The first format whose test claims the first bytes of a file; null when none.
const RunFormat* FormatClaiming(std::string_view head);

// The open dialog's filter: every kind at once, each kind, then all files.
QString ImportFilter();
// Why a file that no format claims is not read, naming every kind that is.
QString NotAKindReadReason();
// The kinds of recording an archive may hold: "GPX, TCX or FIT".
QString RecordingKinds();
// The table as archives see it: in an archive a name is only a hint (a
// service's own CSV or JSON may carry any name), so a file inside goes to the
// kind its name names only when that kind also claims its first bytes, and
// else to the kind that claims them; only recordings are read.
const ArchiveTable& TableForArchives();

}  // namespace stw
