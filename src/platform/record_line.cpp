#include "platform/record_line.h"

#include <cstdlib>

namespace stw {

bool ParseNumberField(std::string_view text, double& value) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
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
  if (i != text.size() || text.size() > 64) return false;
  value = std::strtod(std::string(text).c_str(), nullptr);
  return true;
}

bool SplitRecordLine(std::string_view line, const std::vector<FieldKind>& kinds, std::vector<std::string>& fields) {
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
      fields.emplace_back(line.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      skipBlanks();
    } else {
      std::size_t end = line.find(',', pos);
      if (end == std::string_view::npos) end = line.size();
      std::string_view text = line.substr(pos, end - pos);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
      double ignored;
      if (!ParseNumberField(text, ignored)) return false;
      fields.emplace_back(text);
      pos = end;
    }
    bool last = f + 1 == kinds.size();
    if (last) return pos == line.size();
    if (pos >= line.size() || line[pos] != ',') return false;
    ++pos;
  }
  return false;
}

std::vector<RawLine> SplitLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    std::size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
    std::string_view raw = bytes.substr(start, end - start);
    std::string_view text = raw;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({text, raw});
    start = end;
  }
  return lines;
}

bool IsBlankLine(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

bool IsStorableText(std::string_view text) {
  for (char c : text)
    if (c == '"' || c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace stw
