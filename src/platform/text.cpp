/*
 * Converts one byte to one UTF-16 unit and back, so a text keeps its length in both directions.
 */
#include "platform/text.h"

#include "platform/cp1252.h"

namespace stw {

QString FromCp1252(std::string_view bytes) {
  // Outside 0x80..0x9F the code page agrees with Latin-1, which Qt converts fast.
  bool latin1 = true;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) <= 0x9F) {
      // A single such byte, say 0x80 for the euro sign, sends the whole text through the table.
      latin1 = false;
      break;
    }
  if (latin1) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) text.append(QChar(Cp1252ToUnicode(static_cast<unsigned char>(c))));
  return text;
}

std::optional<std::string> ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    auto byte = UnicodeToCp1252(ch.unicode());
    // One character without a byte refuses the whole text; no substitute is put in.
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

}  // namespace stw
