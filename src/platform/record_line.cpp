#include "platform/record_line.h"

#include "platform/classic_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace stw {

namespace {

// The shape of a number field: optional sign, digits, optional fraction and
// exponent. Sets simpleInteger when it is a plain whole number of few digits.
bool IsNumberText(std::string_view text, bool& simpleInteger) {
  if (text.size() > 64) return false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  simpleInteger = i == text.size() && digits > 0 && digits <= 15;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0 || expDigits > 4) return false;
  }
  return i == text.size();
}

}  // namespace

bool ParseNumberField(std::string_view text, double& value) {
  bool simpleInteger = false;
  if (!IsNumberText(text, simpleInteger)) return false;
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (simpleInteger) {
    // Whole numbers are nearly every field; they need no general conversion.
    long long whole = 0;
    for (char c : text) whole = whole * 10 + (c - '0');
    value = static_cast<double>(negative ? -whole : whole);
    return true;
  }
  std::optional<double> magnitude = ReadClassicDouble(text);
  if (!magnitude) return false;
  value = negative ? -*magnitude : *magnitude;
  return true;
}

bool ReadInt16Field(std::string_view text, std::int16_t& out) {
  // Plain short whole numbers, nearly every field, are read directly.
  if (!text.empty() && text.size() <= 5) {
    int whole = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      whole = whole * 10 + (c - '0');
    }
    if (digits && whole <= 32767) {
      out = static_cast<std::int16_t>(whole);
      return true;
    }
  }
  double value;
  if (!ParseNumberField(text, value)) return false;
  auto fitted = ToInt16(value);
  if (!fitted) return false;
  out = *fitted;
  return true;
}

bool ReadSingleField(std::string_view text, float& out) {
  bool simpleInteger = false;
  if (!IsNumberText(text, simpleInteger)) return false;
  if (simpleInteger && text.size() <= 7) {
    // A whole number of up to seven digits (and a sign) is exact in single
    // precision; nearly every seconds and tenths field is one.
    const bool negative = text[0] == '-';
    if (text[0] == '+' || negative) text.remove_prefix(1);
    int whole = 0;
    for (char c : text) whole = whole * 10 + (c - '0');
    out = negative ? -static_cast<float>(whole) : static_cast<float>(whole);
    return true;
  }
  std::optional<float> single = ReadClassicSingle(text);
  if (!single || !std::isfinite(*single)) return false;
  out = *single;
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  // A UTF-8 mark, left by editors that saved the file, is not part of the first line.
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  return bytes;
}

bool SplitRecordLine(std::string_view line, const std::vector<FieldKind>& kinds, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  };
  for (std::size_t f = 0; f < kinds.size(); ++f) {
    skipBlanks();
    if (kinds[f] == FieldKind::Text) {
      if (pos >= line.size() || line[pos] != '"') return false;
      std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) return false;
      fields.push_back(line.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      skipBlanks();
    } else {
      std::size_t end = line.find(',', pos);
      if (end == std::string_view::npos) end = line.size();
      std::string_view text = line.substr(pos, end - pos);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
      bool simpleInteger;
      if (!IsNumberText(text, simpleInteger)) return false;
      fields.push_back(text);
      pos = end;
    }
    bool last = f + 1 == kinds.size();
    if (last) return pos == line.size();
    if (pos >= line.size() || line[pos] != ',') return false;
    ++pos;
  }
  return false;
}

bool NextLine(std::string_view bytes, std::size_t& start, RawLine& line) {
  const std::size_t size = bytes.size();
  if (start >= size) return false;
  // A plain scan: find_first_of tests every byte against the set one by one.
  std::size_t end = start;
  while (end < size && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  std::size_t next = size;
  if (end < size) next = end + (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n' ? 2 : 1);
  line = {bytes.substr(start, end - start), bytes.substr(start, next - start)};
  start = next;
  return true;
}

std::vector<RawLine> SplitLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  lines.reserve(bytes.size() / 40 + 1);  // a run log line is some 40 bytes
  std::size_t start = 0;
  for (RawLine line; NextLine(bytes, start, line);) lines.push_back(line);
  return lines;
}

bool IsBlankLine(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

std::string LinesNotYetHeld(std::string_view held, const std::vector<std::string>& setAside) {
  // A line set aside at an earlier start is still in the data file until the
  // next save, so the .bad file takes only what it does not already hold. It is
  // counted, not just looked up, so that a line the file holds twice is kept twice.
  const std::vector<RawLine> heldLines = SplitLines(held);
  std::multiset<std::string_view> counted;
  for (const RawLine& line : heldLines) counted.emplace(line.text);
  const bool open = !held.empty() && held.back() != '\n' && held.back() != '\r';
  // An append killed part-way leaves the start of a line without its end.
  const std::string_view fragment = open ? heldLines.back().text : std::string_view();
  std::string toAdd;
  std::string rest;  // what completes the fragment
  bool completed = false;
  for (const std::string& raw : setAside) {
    const std::vector<RawLine> lines = SplitLines(raw);
    if (lines.empty()) continue;
    const std::string_view text = lines.front().text;
    if (auto found = counted.find(text); found != counted.end()) {
      counted.erase(found);
      continue;
    }
    std::string line = raw;
    if (raw.back() != '\n' && raw.back() != '\r') line += "\r\n";
    if (!completed && !fragment.empty() && text.size() > fragment.size() && text.substr(0, fragment.size()) == fragment) {
      if (auto found = counted.find(fragment); found != counted.end()) {
        counted.erase(found);
        rest = line.substr(fragment.size());
        completed = true;
        continue;
      }
    }
    toAdd += line;
  }
  if (completed) return rest + toAdd;
  // A .bad file edited by hand may have lost its last line end; what is added
  // must not run on into that line.
  if (!toAdd.empty() && open) toAdd.insert(0, "\r\n");
  return toAdd;
}

bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    return true;
  // Windows text holds no NULs; UTF-16 text of the file's digits, quotes and
  // commas has one in every pair, always on the same side.
  const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 256);
  if (pairs < 2) return false;
  std::size_t low = 0, high = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const bool first = bytes[2 * i] == '\0', second = bytes[2 * i + 1] == '\0';
    if (second && !first) ++low;
    if (first && !second) ++high;
  }
  return low * 2 > pairs || high * 2 > pairs;
}

bool IsStorableText(std::string_view text) {
  for (char c : text)
    if (c == '"' || c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace stw
