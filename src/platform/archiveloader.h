#pragma once
// Opens libarchive on the first archive read, not at start: with the libraries
// it brings (XML, ACLs, bzip2, nettle) it would be loaded and bound before the
// main window shows, for a file most sessions never import. The program does
// not link it; it calls it through a table of its functions, resolved by name
// when the library is opened, and keeps it open to the end.
//
// The readers take the types and constants from libarchive's own headers, so
// the table's functions have the headers' exact types. Qt Core only, so that
// the fuzz target can link it. Safe to use from the import's worker threads.

#include <archive.h>
#include <archive_entry.h>

#include <QString>

namespace stw {

// The functions of the table, by their names without "archive_" (archive_errno
// is left out: errno is a macro).
#define STW_ARCHIVE_FUNCTIONS(X)                                                                      \
  X(clear_error) X(error_string) X(set_error) X(format) X(format_name) X(filter_count) X(filter_code) \
  X(filter_name) X(read_new) X(read_free) X(read_close) X(read_support_filter_all)                    \
  X(read_support_filter_gzip) X(read_support_format_all) X(read_support_format_empty)                 \
  X(read_support_format_raw) X(read_support_format_tar) X(read_support_format_zip)                    \
  X(read_set_read_callback) X(read_set_seek_callback) X(read_set_skip_callback)                       \
  X(read_set_open_callback) X(read_set_close_callback) X(read_set_callback_data) X(read_open)         \
  X(read_open1) X(read_open_memory) X(read_next_header) X(read_data) X(read_data_block)               \
  X(read_data_skip) X(read_has_encrypted_entries) X(entry_filetype) X(entry_pathname)                 \
  X(entry_pathname_utf8) X(entry_size) X(entry_size_is_set) X(entry_mtime) X(entry_mtime_is_set)      \
  X(entry_is_encrypted)

struct ArchiveApi {
#define STW_ARCHIVE_FIELD(name) decltype(&::archive_##name) name;
  STW_ARCHIVE_FUNCTIONS(STW_ARCHIVE_FIELD)
#undef STW_ARCHIVE_FIELD
};

// The file opened unless a test says otherwise, found where the system keeps its libraries.
inline constexpr char kArchiveLibraryFile[] = "libarchive.so.13";

// The table, opening the library on the first call; nullptr when it cannot be
// opened, and then ArchiveLibraryProblem() says why, in words for the user.
const ArchiveApi* ArchiveLibrary();
QString ArchiveLibraryProblem();

// Whether the library has been opened, without opening it.
bool ArchiveLibraryOpened();

// The table for a reading that ArchiveLibrary() has let begin. Called before
// the library was ever opened, it ends the program: that is a fault of the code.
const ArchiveApi& LibArchive();

// Tests: the next need opens this file instead of the system's (an empty path
// goes back to it). What was opened before stays open for the readings under way.
void OpenArchiveLibraryFrom(const QString& path);

}  // namespace stw
