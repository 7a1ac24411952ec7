#include "platform/profile.h"

#include "platform/record_line.h"
#include "platform/text.h"

#include <vector>

namespace stw {

namespace {

// The section a line opens, or nothing when it opens none.
std::optional<QString> SectionOf(const QString& line) {
  const QString text = line.trimmed();
  if (!text.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = text.indexOf(QLatin1Char(']'));
  if (close < 0) return std::nullopt;
  return text.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line, and where its value starts; nothing for a
// comment or any other line.
std::optional<QString> KeyOf(const QString& line, qsizetype& valueAt) {
  if (line.trimmed().startsWith(QLatin1Char(';'))) return std::nullopt;
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  if (equals < 0) return std::nullopt;
  QString key = line.left(equals).trimmed();
  if (key.isEmpty()) return std::nullopt;
  valueAt = equals + 1;
  return key;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Profile {
  std::vector<QString> lines;
  int sectionLine = -1;  // the first line opening the section asked for
  int keyLine = -1;      // the first line of the key within it
  int lastEntry = -1;    // the section's last line that is not blank
};

Profile Find(std::vector<QString> lines, const QString& section, const QString& key) {
  Profile p;
  p.lines = std::move(lines);
  bool inSection = false;
  for (int i = 0; i < static_cast<int>(p.lines.size()); ++i) {
    const QString& line = p.lines[static_cast<std::size_t>(i)];
    if (std::optional<QString> name = SectionOf(line)) {
      if (p.sectionLine >= 0) break;  // only the first section of that name counts
      inSection = SameName(*name, section);
      if (inSection) p.sectionLine = p.lastEntry = i;
      continue;
    }
    if (!inSection) continue;
    if (!line.trimmed().isEmpty()) p.lastEntry = i;
    qsizetype valueAt = 0;
    std::optional<QString> name = KeyOf(line, valueAt);
    if (name && SameName(*name, key)) {
      p.keyLine = i;
      break;
    }
  }
  return p;
}

std::vector<QString> LinesOf(std::string_view bytes) {
  std::vector<QString> lines;
  for (const RawLine& line : SplitLines(WithoutByteOrderMark(bytes))) lines.push_back(FromCp1252(line.text));
  return lines;
}

QString Unquoted(QString value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
    return value.mid(1, value.size() - 2);
  return value;
}

}  // namespace

std::optional<QString> ProfileValue(std::string_view bytes, const QString& section, const QString& key) {
  Profile p = Find(LinesOf(bytes), section, key);
  if (p.keyLine < 0) return std::nullopt;
  const QString& line = p.lines[static_cast<std::size_t>(p.keyLine)];
  qsizetype valueAt = 0;
  KeyOf(line, valueAt);
  return Unquoted(line.mid(valueAt).trimmed());
}

std::optional<std::string> WithProfileValue(std::string_view bytes, const QString& section, const QString& key,
                                            const QString& value) {
  for (const QString* text : {&section, &key, &value})
    if (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n'))) return std::nullopt;
  // Blanks at a value's ends, or quotes around it, are lost when it is read
  // ("/home/ann/runs " would name another folder) unless quotes keep them.
  const QString written =
      Unquoted(value.trimmed()) == value ? value : QLatin1Char('"') + value + QLatin1Char('"');
  Profile p = Find(LinesOf(bytes), section, key);
  if (p.keyLine >= 0) {
    // The key keeps the spelling the file gave it; only its value changes.
    QString& line = p.lines[static_cast<std::size_t>(p.keyLine)];
    qsizetype valueAt = 0;
    line = *KeyOf(line, valueAt) + QLatin1Char('=') + written;
  } else if (p.sectionLine >= 0) {
    p.lines.insert(p.lines.begin() + p.lastEntry + 1, key + QLatin1Char('=') + written);
  } else {
    p.lines.push_back(QLatin1Char('[') + section + QLatin1Char(']'));
    p.lines.push_back(key + QLatin1Char('=') + written);
  }

  // A byte-order mark is kept: were it dropped, a first line that begins with
  // the same bytes would lose them at the next read.
  std::string out(bytes.substr(0, bytes.size() - WithoutByteOrderMark(bytes).size()));
  for (const QString& line : p.lines) {
    std::optional<std::string> encoded = ToCp1252(line);
    if (!encoded) return std::nullopt;
    out += *encoded + "\r\n";
  }
  // A section or key that its line would read as something else ("a=b" for a
  // key, "x]" for a section, a key "[x]" that opens a section) is refused
  // rather than written where it would not be found again.
  if (ProfileValue(out, section, key) != value) return std::nullopt;
  return out;
}

}  // namespace stw
