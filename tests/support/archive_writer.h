#pragma once
// Archives for the tests and the benchmark, written by libarchive's own writer
// into memory: a zip (deflated), a tar.gz, or a bare gzip stream of one file.
// A file's bytes may be followed by padding streamed into the writer a block at
// a time, so that a large file inside never has to be held whole.

#include <archive.h>
#include <archive_entry.h>

#include <optional>
#include <string>
#include <vector>

namespace stw::test {

enum class ArchiveKind { Zip, TarGz, Gz };

struct ArchiveEntry {
  std::string name;
  std::string bytes;
  long long padding = 0;  // this many bytes of fill more, with a varying byte every noiseEvery
  int noiseEvery = 0;
  char fill = '\0';
  std::optional<long long> changed = std::nullopt;  // its modification time, seconds since 1970
};

inline la_ssize_t AppendToString(archive*, void* out, const void* buffer, std::size_t length) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
}

// fast trades size for speed in a gzip stream; zips are always written fast.
inline std::string WriteArchive(ArchiveKind kind, const std::vector<ArchiveEntry>& entries, bool fast = false) {
  std::string out;
  archive* a = archive_write_new();
  switch (kind) {
    case ArchiveKind::Zip:
      archive_write_set_format_zip(a);
      // Quick to write, as tests want; libarchive reads any level alike.
      archive_write_set_options(a, "zip:compression-level=1");
      break;
    case ArchiveKind::TarGz:
      archive_write_set_format_pax_restricted(a);
      archive_write_add_filter_gzip(a);
      break;
    case ArchiveKind::Gz:
      archive_write_set_format_raw(a);
      archive_write_add_filter_gzip(a);
      if (fast) archive_write_set_options(a, "gzip:compression-level=1");
      break;
  }
  archive_write_set_bytes_in_last_block(a, 1);
  archive_write_open(a, &out, nullptr, AppendToString, nullptr);
  unsigned noise = 12345;
  for (const ArchiveEntry& e : entries) {
    std::string block(e.padding > 0 ? 1 << 20 : 0, e.fill);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.name.ends_with('/') ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    if (e.changed) archive_entry_set_mtime(entry, *e.changed, 0);
    archive_entry_set_size(entry, e.name.ends_with('/') ? 0 : static_cast<la_int64_t>(e.bytes.size() + e.padding));
    archive_write_header(a, entry);
    archive_entry_free(entry);
    if (!e.bytes.empty()) archive_write_data(a, e.bytes.data(), e.bytes.size());
    for (long long left = e.padding; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(block.size())));
      if (e.noiseEvery > 0)
        for (std::size_t i = 0; i < n; i += static_cast<std::size_t>(e.noiseEvery))
          block[i] = static_cast<char>((noise = noise * 1103515245u + 12345u) >> 24);
      archive_write_data(a, block.data(), n);
      left -= static_cast<long long>(n);
    }
  }
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

inline std::string Gzip(const std::string& bytes, bool fast = false) {
  return WriteArchive(ArchiveKind::Gz, {{"data", bytes}}, fast);
}

}  // namespace stw::test
