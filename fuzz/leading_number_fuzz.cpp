// The leading-number reading of typed boxes on arbitrary text: never NaN, blind to
// blanks wherever they stand, its shown text reads back to the same text, and the
// 16-bit fitting agrees with the range.

#include "check.h"
#include "platform/classic_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = stw::LeadingNumber(text);
  FUZZ_CHECK(!std::isnan(value));

  std::string squeezed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') squeezed += c;
  FUZZ_CHECK(SameNumber(stw::LeadingNumber(squeezed), value));

  auto fitted = stw::ToInt16(value);
  bool fits = std::isfinite(value) && stw::RoundHalfEven(value) >= -32768 && stw::RoundHalfEven(value) <= 32767;
  FUZZ_CHECK(fitted.has_value() == fits);
  if (fitted) {
    FUZZ_CHECK(*fitted == stw::RoundHalfEven(value));
    FUZZ_CHECK(std::fabs(*fitted - value) <= 0.5);
    FUZZ_CHECK(stw::LeadingNumber(stw::NumToText(std::int32_t{*fitted})) == *fitted);
  }

  if (std::isfinite(value)) {
    std::string shown = stw::NumToText(value);
    double back = stw::LeadingNumber(shown);
    FUZZ_CHECK(std::isfinite(back));
    FUZZ_CHECK(stw::NumToText(back) == shown);
    FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14);
  } else {
    FUZZ_CHECK(stw::NumToText(value) == (value > 0 ? " Inf" : "-Inf"));
  }
  return 0;
}
