#include "exchange/filehead.h"

#include "exchange/csv.h"

namespace stw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view head) {
  if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
  return head;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Drops head up to and including the first end; empty when there is none.
std::string_view After(std::string_view head, std::string_view end) {
  std::size_t at = head.find(end);
  return at == std::string_view::npos ? std::string_view() : head.substr(at + end.size());
}

}  // namespace

std::string_view XmlRootName(std::string_view head) {
  head = WithoutMark(head);
  while (true) {
    while (!head.empty() && IsBlank(head.front())) head.remove_prefix(1);
    if (head.size() < 2 || head.front() != '<') return {};
    if (head.starts_with("<?")) {
      head = After(head, "?>");
    } else if (head.starts_with("<!--")) {
      head = After(head.substr(4), "-->");
    } else if (head.starts_with("<!")) {
      // A document type; one with an internal subset ends at "]>".
      std::size_t bracket = head.find('['), close = head.find('>');
      head = bracket < close ? After(head, "]>") : After(head, ">");
    } else {
      break;
    }
  }
  head.remove_prefix(1);
  std::size_t end = 0;
  while (end < head.size() && !IsBlank(head[end]) && head[end] != '/' && head[end] != '>') ++end;
  // A name cut off by the end of the bytes is not known yet.
  if (end == 0 || end == head.size()) return {};
  std::string_view name = head.substr(0, end);
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool BeginsWithCsvHeader(std::string_view head) {
  head = WithoutMark(head);
  const std::string_view first = kCsvColumns[0];
  bool quoted = head.starts_with('"');
  if (quoted) head.remove_prefix(1);
  if (!head.starts_with(first)) return false;
  head.remove_prefix(first.size());
  if (quoted) {
    if (!head.starts_with('"')) return false;
    head.remove_prefix(1);
  }
  // The field's end, so that more bytes never change the answer.
  return !head.empty() && (head.front() == ',' || head.front() == '\r' || head.front() == '\n');
}

}  // namespace stw
