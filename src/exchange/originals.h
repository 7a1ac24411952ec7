#pragma once
// The original bytes of recordings the import read, fetched again when they
// are to be kept: the import reads for the totals and holds no file's bytes
// while the preview is open, so Import reads the files it keeps once more, a
// file of its own whole, a recording inside an archive out of the archive.
// Links Qt Core; opens libarchive for an archive.

#include <QString>

#include <map>
#include <set>
#include <string>

namespace stw {

// The bytes of each named recording of the file at path: entry names as the
// import's outcomes give them ("" for a file of its own, and for the recording
// of a bare .gz). A recording that can no longer be read is missing from the
// answer; error says why the first one could not.
std::map<QString, std::string> ReadOriginals(const QString& path, const std::set<QString>& entries, QString* error);

}  // namespace stw
