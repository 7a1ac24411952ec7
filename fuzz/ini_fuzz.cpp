// The STW.INI reader and writer on arbitrary bytes. The input is the file's
// bytes, then, after NULs, the section, key and value one write sets. Reading
// never crashes; a write of names and a value without line breaks is made
// unless they are names the file could not hold; what a write made reads back
// as written, every other setting the file held reads as before, and the same
// write again changes nothing.

#include "check.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The section and key names the file's lines might hold, found more loosely
// than the reader finds them: a name too many is only one more question.
void NamesIn(std::string_view bytes, std::vector<QString>& sections, std::vector<QString>& keys) {
  constexpr std::size_t kMostNames = 12;
  const QString text = stw::FromCp1252(bytes);
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    for (QStringView part : line.split(QLatin1Char('\r'))) {
      QStringView trimmed = part.trimmed();
      qsizetype close = trimmed.indexOf(QLatin1Char(']'));
      if (trimmed.startsWith(QLatin1Char('[')) && close > 0 && sections.size() < kMostNames)
        sections.push_back(trimmed.mid(1, close - 1).trimmed().toString());
      qsizetype equals = part.indexOf(QLatin1Char('='));
      if (equals > 0 && keys.size() < kMostNames) keys.push_back(part.left(equals).trimmed().toString());
    }
  }
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A name any file can hold: letters, digits and inner blanks, as the program's own are.
bool PlainName(const QString& name) {
  if (name.isEmpty() || name.front() == QLatin1Char(' ') || name.back() == QLatin1Char(' ')) return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char(' ')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // File, section, key, value: the program's own setting where the input gives none.
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; parts.size() < 3;) {
    std::size_t nul = input.find('\0', at);
    if (nul == std::string_view::npos) break;
    parts.push_back(input.substr(at, nul - at));
    at = nul + 1;
    if (parts.size() == 3) parts.push_back(input.substr(at));
  }
  if (parts.empty()) parts.push_back(input);
  const std::string_view file = parts[0];
  const QString section = parts.size() > 1 ? stw::FromCp1252(parts[1]) : QStringLiteral("Settings");
  const QString key = parts.size() > 2 ? stw::FromCp1252(parts[2]) : QStringLiteral("Sample");
  const QString value = parts.size() > 3 ? stw::FromCp1252(parts[3]) : QStringLiteral("Clear");

  std::vector<QString> sections{section}, keys{key};
  NamesIn(file, sections, keys);
  std::vector<std::pair<std::pair<QString, QString>, std::optional<QString>>> before;
  for (const QString& s : sections)
    for (const QString& k : keys) before.push_back({{s, k}, stw::ProfileValue(file, s, k)});

  std::optional<std::string> written = stw::WithProfileValue(file, section, key, value);
  const bool lineBreak = [&] {
    for (const QString* text : {&section, &key, &value})
      if (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n'))) return true;
    return false;
  }();
  if (lineBreak) {
    FUZZ_CHECK(!written);
    return 0;
  }
  if (PlainName(section) && PlainName(key)) FUZZ_CHECK(written);
  if (!written) return 0;

  FUZZ_CHECK(stw::ProfileValue(*written, section, key) == value);
  for (const auto& [names, was] : before)
    if (!(SameName(names.first, section) && SameName(names.second, key)))
      FUZZ_CHECK(stw::ProfileValue(*written, names.first, names.second) == was);
  FUZZ_CHECK(stw::WithProfileValue(*written, section, key, value) == written);
  return 0;
}
