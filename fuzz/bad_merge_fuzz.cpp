// The merge of a load's set-aside lines into the .bad file on arbitrary bytes:
// the .bad file's bytes, then the data file's, split where the first byte says.
// What LinesNotYetHeld gives, appended to the held bytes, makes a file that
// holds every set-aside line (as many times as the load set it aside), holds
// no line more often than the two together need, and to which a second merge
// adds nothing.

#include "check.h"
#include "platform/record_line.h"
#include "runlog/runlog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::map<std::string_view, std::size_t> Counted(std::string_view bytes) {
  std::map<std::string_view, std::size_t> counted;
  for (const stw::RawLine& line : stw::SplitLines(bytes)) ++counted[line.text];
  return counted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = data[0] % (bytes.size() + 1);
  const std::string_view held = bytes.substr(0, split);
  const std::vector<std::string> setAside = stw::ParseRunLogBytes(bytes.substr(split)).outcome.setAside;

  const std::string after = std::string(held) + stw::LinesNotYetHeld(held, setAside);
  std::map<std::string_view, std::size_t> wanted;
  for (const std::string& raw : setAside) {
    std::vector<stw::RawLine> lines = stw::SplitLines(raw);
    FUZZ_CHECK(lines.size() == 1);
    ++wanted[lines.front().text];
  }
  const std::map<std::string_view, std::size_t> had = Counted(held), has = Counted(after);
  auto count = [](const auto& counted, std::string_view text) {
    auto found = counted.find(text);
    return found == counted.end() ? std::size_t{0} : found->second;
  };
  for (const auto& [text, times] : wanted) FUZZ_CHECK(count(has, text) >= times);
  for (const auto& [text, times] : has) FUZZ_CHECK(times <= std::max(count(had, text), count(wanted, text)));
  FUZZ_CHECK(stw::LinesNotYetHeld(after, setAside).empty());
  return 0;
}
