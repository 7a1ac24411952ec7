#pragma once
// The kinds of file the import reads, one line each in RunFormats(): the name
// a refusal gives it, its line in the open dialog, the file name suffixes and
// desktop MIME types that are its own, how its first bytes are told from
// others' (its XML root element, or a test on the head of the file), and its
// reader. The dialog's filter, the refusals, the XML stream's roots, the
// archives' choice of reader and the fuzz target's are made from this table;
// tests hold the desktop entry, the MIME package and the README to it. A new
// format is its reader's file (named in sources.cmake) and one line in
// formats.cpp, plus its tests. Links Qt Core only.

#include "exchange/archive.h"
#include "exchange/runreader.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>
#include <vector>

namespace stw {

class XmlFormat;
class XmlRunReader;

// A recording of a run (read from archives too), the program's own export, or
// an archive of recordings.
enum class FormatKind { Recording, Export, Archive };

struct RunFormat {
  QString name;          // as a sentence names the kind: "GPX", "exported CSV runs"
  QString title;         // of its line in the open dialog's filter
  QStringList suffixes;  // lower case, without the dot
  QStringList mimeTypes; // the desktop's names for it, which the desktop entry offers to open
  // A format of the XML stream is told by its root element's local name, and
  // read by what makeXmlFormat gives; any other by its test on the first bytes.
  std::string_view xmlRoot = {};
  std::unique_ptr<XmlFormat> (*makeXmlFormat)(XmlRunReader& reader) = nullptr;
  bool (*beginsAs)(std::string_view head) = nullptr;
  std::unique_ptr<RunReader> (*makeReader)() = nullptr;
  FormatKind kind = FormatKind::Recording;

  // Whether a file that begins with head is of this format, its name unseen.
  bool claims(std::string_view head) const;
};

using FormatTable = std::vector<RunFormat>;

// The program's table.
const FormatTable& RunFormats();

// The format a file name's suffix (any case) is the suffix of; null when none.
const RunFormat* FormatOfSuffix(QStringView suffix);
// The first format whose test claims the first bytes of a file; null when none.
const RunFormat* FormatClaiming(std::string_view head);

// The open dialog's filter: every kind at once, each kind, then all files.
QString ImportFilter(const FormatTable& formats = RunFormats());
// Why a file that no format claims is not read, naming every kind that is.
QString NotAKindReadReason(const FormatTable& formats = RunFormats());
// Why an XML file whose root element (root, as the file has it) no format
// reads is not read, naming the kinds of XML that are.
QString NotAnXmlKindReadReason(QStringView root, const FormatTable& formats);
// The kinds of recording an archive may hold: "GPX, TCX or FIT".
QString RecordingKinds(const FormatTable& formats = RunFormats());
// The table as archives see it: in an archive a name is only a hint (a
// service's own CSV or JSON may carry any name), so a file inside goes to the
// kind its name names only when that kind also claims its first bytes, and
// else to the kind that claims them; only recordings are read.
const ArchiveTable& TableForArchives();

}  // namespace stw
