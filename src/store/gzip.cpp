/*
 * Packs a byte string into one gzip stream in memory and unpacks it again through zlib. Packing is
 * a single call into a buffer sized beforehand, while unpacking grows its output by chunks, so a
 * small input cannot swell past the caller's limit. Both give nothing rather than part of a
 * result.
 */
#include "store/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace stw {

namespace {
// 15 bits of window, and 16 more for the gzip wrapper rather than zlib's own.
constexpr int kGzipWindow = 15 + 16;
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

std::optional<std::string> GzipBytes(std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
  std::string out;
  out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  // The bound asked for is about the input's size: a batch of them kept would hold that much.
  out.shrink_to_fit();
  deflateEnd(&z);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

std::optional<std::string> GunzipBytes(std::string_view gzip, std::size_t limit) {
  z_stream z{};
  if (inflateInit2(&z, kGzipWindow) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  z.avail_in = static_cast<uInt>(std::min<std::size_t>(gzip.size(), std::numeric_limits<uInt>::max()));
  std::string out;
  int result = Z_OK;
  while (result == Z_OK) {
    const std::size_t had = out.size();
    if (had >= limit + 1) break;
    // The one byte beyond limit tells too long from just fitting: with a limit of 10, an output of
    // 11 bytes ends the loop and fails the size test below.
    out.resize(had + std::min(kChunk, limit + 1 - had));
    z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    z.avail_out = static_cast<uInt>(out.size() - had);
    result = inflate(&z, Z_NO_FLUSH);
    out.resize(out.size() - z.avail_out);
    if (result == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short
  }
  // Input left over after the stream's end also counts as failure, so a second gzip member or
  // trailing bytes are refused.
  const bool whole = result == Z_STREAM_END && z.avail_in == 0 && out.size() <= limit;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace stw
