#pragma once
// What the first bytes of a file say about its kind, for a file whose name
// does not: the formats' tests on the head of a file. Qt-free.

#include <string_view>

namespace stw {

// The local name (without a namespace prefix) of the first element of an XML
// document that begins in head: after a byte-order mark, blanks, the XML
// declaration, comments, processing instructions and a document type. Empty
// when head does not begin as XML does, or ends before the first element's name
// does, so that more bytes never change a name once found.
std::string_view XmlRootName(std::string_view head);

// Whether head, after any byte-order mark, begins with the first field of the
// program's own CSV header, quoted or not, and the end of that field.
bool BeginsWithCsvHeader(std::string_view head);

}  // namespace stw
