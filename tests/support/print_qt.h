#pragma once
// Failing comparisons of QString and QByteArray show their text, not
// GoogleTest's dump of the object's bytes. The build includes this header
// ahead of every test file that links Qt: GoogleTest finds PrintTo beside the
// type (the global namespace), and every file of one test program must see
// the same printer.

#include "print_text.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <cstdio>
#include <ostream>

// Written as UTF-8, except what would not show: controls and the spaces other
// than the blank (a no-break space looks like a blank) come as escapes.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"';
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x80) {
      stw::test::PrintEscapedByte(static_cast<unsigned char>(c), *os);
    } else if (QChar::isPrint(c) && !QChar::isSpace(c)) {
      *os << QString::fromUcs4(&c, 1).toStdString();
    } else {
      char escape[12];
      std::snprintf(escape, sizeof escape, c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(c));
      *os << escape;
    }
  }
  *os << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  stw::test::PrintQuotedBytes({bytes.constData(), static_cast<std::size_t>(bytes.size())}, *os);
}
