/*
 * Writes counts and times as text for a reader's notes, and caps the notes of each kind: keep is
 * asked once per note and counts the surplus, which leftOut hands to told.
 */
#include "exchange/notecap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace stw {

std::string GroupedCount(long long count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counted from the right: 11980 gets its comma where three digits remain, and none follows a
    // minus sign, so -123456 gives -123,456.
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string MoreLikeTheOneAbove(long long count) { return "And " + GroupedCount(count) + " more like the one above."; }

std::string SecondsText(long long ms) {
  std::string text = GroupedCount(ms / 1000);
  // Division truncates toward zero: -250 ms has the whole part 0, which carries no sign.
  if (ms < 0 && ms > -1000) text = "-" + text;
  if (long long fraction = std::llabs(ms % 1000); fraction != 0) {
    // Adding 1000 keeps leading zeros: 50 becomes 1050, then 050, and ends as .05.
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text + " s";
}


bool NoteCap::keep(std::string_view kind, std::size_t place) {
  auto it = std::find_if(kinds_.begin(), kinds_.end(), [kind](const Kind& k) { return k.name == kind; });
  if (it == kinds_.end()) it = kinds_.insert(kinds_.end(), Kind{std::string(kind)});
  if (it->kept == kNotesOfAKind) {
    ++it->leftOut;
    return false;
  }
  ++it->kept;
  it->last = place;
  return true;
}

std::vector<NoteCap::LeftOut> NoteCap::leftOut() const {
  std::vector<LeftOut> left;
  for (const Kind& kind : kinds_)
    if (kind.leftOut > 0) left.push_back({kind.last, kind.leftOut});
  // told walks the notes once, forwards, so the places must ascend.
  std::sort(left.begin(), left.end(), [](const LeftOut& a, const LeftOut& b) { return a.after < b.after; });
  return left;
}

}  // namespace stw
