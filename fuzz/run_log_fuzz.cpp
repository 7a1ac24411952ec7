// The run log reader on arbitrary bytes: every non-blank line is either loaded or
// set aside verbatim, and what loads survives a save and a reload unchanged.

#include "check.h"
#include "platform/record_line.h"
#include "runlog/runlog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool SameRuns(const stw::RunLog& a, const stw::RunLog& b) {
  if (a.runCount() != b.runCount()) return false;
  for (int i = 1; i <= a.runCount(); ++i)
    if (a.runNumber(i) != b.runNumber(i) || a.runMonth(i) != b.runMonth(i) || a.runDay(i) != b.runDay(i) ||
        a.runYear(i) != b.runYear(i) || a.runMinutes(i) != b.runMinutes(i) || a.runSeconds(i) != b.runSeconds(i) ||
        a.runMiles(i) != b.runMiles(i) || a.runTenths(i) != b.runTenths(i) || a.runComment(i) != b.runComment(i) ||
        a.runKind(i) != b.runKind(i))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The tables are large; reusing them keeps the rate up, and every load resets the count.
  static stw::RunLog first, second;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  stw::LoadOutcome outcome = stw::ParseRunLog(bytes, first);
  FUZZ_CHECK(first.runCount() >= 0 && first.runCount() <= stw::kMaxRuns);
  if (first.runCount() < stw::kMaxRuns) FUZZ_CHECK(first.runMonth(first.runCount() + 1).empty());

  // Nothing is lost: each set-aside line is a line of the input, in order.
  // A UTF-8 byte-order mark before the first line is not part of it.
  std::string_view body = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
  std::size_t nonBlank = 0;
  for (const stw::RawLine& line : stw::SplitLines(body))
    if (!stw::IsBlankLine(line.text)) ++nonBlank;
  FUZZ_CHECK(nonBlank == static_cast<std::size_t>(first.runCount()) + outcome.setAside.size());
  std::size_t from = 0;
  for (const std::string& raw : outcome.setAside) {
    std::size_t at = bytes.find(raw, from);
    FUZZ_CHECK(at != std::string_view::npos);
    from = at + raw.size();
  }

  for (int i = 1; i <= first.runCount(); ++i) FUZZ_CHECK(!first.runMonth(i).empty());

  std::string saved = stw::FormatRunLog(first);
  stw::LoadOutcome again = stw::ParseRunLog(saved, second);
  FUZZ_CHECK(again.setAside.empty());
  FUZZ_CHECK(SameRuns(first, second));
  FUZZ_CHECK(stw::FormatRunLog(second) == saved);
  return 0;
}
