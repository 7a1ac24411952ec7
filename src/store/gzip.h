#pragma once
// The kept recordings' bytes, compressed as gzip files that any tool opens. Qt-free.

#include <optional>
#include <string>
#include <string_view>

namespace stw {

// Nothing only when zlib cannot have the memory it needs.
std::optional<std::string> GzipBytes(std::string_view bytes);
// The bytes of a whole gzip file; nothing when it is not one, is cut short, or
// would unpack to more than limit bytes.
std::optional<std::string> GunzipBytes(std::string_view gzip, std::size_t limit);

}  // namespace stw
