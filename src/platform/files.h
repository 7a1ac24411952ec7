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
  QString error;          // empty when the file was read or does not exist
  qint64 size = 0;        // as the file system gives it
  bool tooLarge = false;     // larger than the limit asked for, and so not read
  bool notRegular = false;   // a FIFO, a device, a socket: not read
  bool outOfMemory = false;  // no memory could be had for its bytes
};
// Reads a file whole. It is opened without waiting, so that a FIFO, a device or
// a socket cannot hold the caller, and refused unless it is a regular file. A
// file larger than limit bytes (none when negative) is not read. Memory that
// cannot be had for it is an error, not an exception.
ReadResult ReadWholeFile(const QString& path, qint64 limit = -1);

// The refusal for a file that is not a regular file, naming it.
QString NotARegularFileReason(const QString& path);

// Empty on success, otherwise a message naming the file and the reason.
QString WriteFileAtomically(const QString& path, const std::string& bytes);

// Writes a new file whole under a temporary name and renames it into place, so
// no reader ever sees part of it, but syncs nothing: for many files written at
// once, made durable together by SyncFileSystemOf. Empty on success.
QString WriteNewFileUnsynced(const QString& path, const std::string& bytes);
// Writes out everything the file system holding path has cached, files and
// folders (syncfs): one call for a batch of new files. False when it could not.
bool SyncFileSystemOf(const QString& path);

// Removes what saves killed part-way left beside a file: the atomic writer's
// temporary copies, named after the file with a dot and six letters drawn from
// both cases ("Rezured.dat.qWeRtY", and as often "Rezured.dat.qwerty"). Words
// people give their own copies ("Rezured.dat.backup") are left alone. Returns
// how many were removed.
int RemoveSaveLeftovers(const QString& path);
// Whether name is one the atomic writer gives its temporary copy of fileName.
bool IsSaveLeftoverOf(const QString& name, const QString& fileName);

// Appends lines to a file, creating it; empty on success, otherwise the reason.
QString AppendToFile(const QString& path, const std::string& bytes);

// Copies a file over an existing destination; the old destination is replaced
// only once the new copy is complete. Empty on success, otherwise the reason.
QString CopyFileReplacing(const QString& source, const QString& destination);

}  // namespace stw
