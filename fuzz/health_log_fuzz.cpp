// The health log reader on arbitrary bytes: every non-blank line is either read or
// set aside verbatim, and what is read survives a save and a reread unchanged.

#include "check.h"
#include "health/healthlog.h"
#include "platform/record_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool SameReadings(const stw::HealthTable& a, const stw::HealthTable& b, int count) {
  for (int i = 1; i <= count; ++i)
    if (a.healthMonth[i] != b.healthMonth[i] || a.healthDay[i] != b.healthDay[i] ||
        a.healthYear[i] != b.healthYear[i] || a.healthWeight[i] != b.healthWeight[i] ||
        a.healthPulse[i] != b.healthPulse[i])
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static stw::HealthTable first, second;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  stw::HealthLoad load = stw::ParseHealthLog(bytes, first);
  FUZZ_CHECK(load.count >= 0 && load.count <= stw::kMaxReadings);

  // A UTF-8 byte-order mark before the first line is not part of it.
  std::string_view body = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
  std::size_t nonBlank = 0;
  for (const stw::RawLine& line : stw::SplitLines(body))
    if (!stw::IsBlankLine(line.text)) ++nonBlank;
  FUZZ_CHECK(nonBlank == static_cast<std::size_t>(load.count) + load.setAside.size());
  std::size_t from = 0;
  for (const std::string& raw : load.setAside) {
    std::size_t at = bytes.find(raw, from);
    FUZZ_CHECK(at != std::string_view::npos);
    from = at + raw.size();
  }

  // A save writes every reading read: none of them has the empty month that stops it.
  std::string saved = stw::FormatHealthLog(first, load.count);
  stw::HealthLoad again = stw::ParseHealthLog(saved, second);
  FUZZ_CHECK(again.setAside.empty());
  FUZZ_CHECK(again.count == load.count);
  FUZZ_CHECK(SameReadings(first, second, load.count));
  FUZZ_CHECK(stw::FormatHealthLog(second, again.count) == saved);
  return 0;
}
