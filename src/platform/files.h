#pragma once
// The data files: opened by bare name in the working directory, read whole and
// rewritten whole through a temporary file that replaces the old one only once
// it is complete, so a failed save leaves the old file intact.

#include <QString>

#include <optional>
#include <string>

namespace stw {

// The existing file in the working directory whose name matches without regard
// to case, or the name itself when there is none.
QString DataFilePath(const QString& name);

struct ReadResult {
  bool exists = false;
  std::string bytes;
  QString error;  // empty when the file was read or does not exist
};
ReadResult ReadWholeFile(const QString& path);

// Empty on success, otherwise a message naming the file and the reason.
QString WriteFileAtomically(const QString& path, const std::string& bytes);

// Removes what saves killed part-way left beside a file: the atomic writer's
// temporary copies, named after the file with a dot and six random letters
// ("Rezured.dat.qWeRtY"). Six letters all of one case are left alone, as a name
// someone chose ("Rezured.dat.backup") looks like that and the writer's seldom
// does. Returns how many were removed.
int RemoveSaveLeftovers(const QString& path);

// Appends lines to a file, creating it; empty on success, otherwise the reason.
QString AppendToFile(const QString& path, const std::string& bytes);

// Copies a file over an existing destination; the old destination is replaced
// only once the new copy is complete. Empty on success, otherwise the reason.
QString CopyFileReplacing(const QString& source, const QString& destination);

}  // namespace stw
