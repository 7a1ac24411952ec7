#include "exchange/xmlruns.h"

#include <QDate>
#include <QDateTime>

// The declarations of expat's guard against entities that expand without end
// are only seen with XML_DTD; the build defines this where the library has it.
#ifdef STRIDEWISE_EXPAT_AMPLIFICATION
#define XML_DTD
#endif
#include <expat.h>

#include <charconv>
#include <climits>
#include <cmath>

namespace stw {

namespace {

// The texts kept are cut once they are surely longer than a comment can be.
constexpr std::size_t kMaxText = kMaxCommentChars * 2 + 64;

// The longest expansion of an entity made of other entities, in characters, as
// the readers have always allowed.
constexpr long long kMaxEntityExpansion = 4096;

// Bytes held back while a comment that is cut into pieces cannot be cut (a run
// of dashes, or of bytes inside one character); past this it is cut anyway,
// which only a comment that is broken already can notice.
constexpr std::size_t kMaxHeld = 64 * 1024;
// An instruction's name longer than this is not worth cutting around.
constexpr std::size_t kMaxTarget = 1024;

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool HasNonAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// xsd numbers and date-times are ASCII; anything else is not one.
bool ToAscii(QStringView text, char* buffer, std::size_t size, std::size_t& length) {
  while (!text.isEmpty() && text.front().isSpace()) text = text.mid(1);
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  if (static_cast<std::size_t>(text.size()) >= size) return false;
  length = 0;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
    buffer[length++] = static_cast<char>(c.unicode());
  }
  return true;
}

bool ToAscii(std::string_view text, char* buffer, std::size_t size, std::size_t& length) {
  // Other white space than ASCII's is trimmed too, as it always was.
  if (HasNonAscii(text)) return ToAscii(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), buffer, size, length);
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  if (text.size() >= size) return false;
  text.copy(buffer, text.size());
  length = text.size();
  return true;
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Names are read as written: a prefix, declared or not, is dropped here.
std::string_view LocalName(const char* name) {
  std::string_view whole(name);
  std::size_t end = whole.rfind(':');
  return end == std::string_view::npos ? whole : whole.substr(end + 1);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Where blanks between the start (after a mark) and an XML declaration lie in
// the first bytes, to be dropped; from == to when there are none, and nothing
// while the bytes so far cannot tell.
struct LeadCut {
  std::size_t from = 0, to = 0;
};
std::optional<LeadCut> CutOfLead(std::string_view lead, bool last) {
  std::size_t from = 0;
  if (lead.starts_with(kUtf8Mark))
    from = kUtf8Mark.size();
  else if (!last && lead.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(lead))
    return std::nullopt;
  std::size_t to = from;
  // In UTF-16 a blank's zero byte ends the run before any declaration, so nothing is dropped there.
  while (to < lead.size() && (lead[to] == ' ' || lead[to] == '\t' || lead[to] == '\r' || lead[to] == '\n')) ++to;
  if (to == lead.size() && !last) return std::nullopt;  // more blanks may come
  if (to == from) return LeadCut{};
  constexpr std::string_view kDeclaration = "<?xml ";
  std::string_view rest = lead.substr(to);
  bool declaration = true;
  for (std::size_t i = 0; i < std::min(rest.size(), kDeclaration.size()) && declaration; ++i)
    declaration = i + 1 < kDeclaration.size() ? rest[i] == kDeclaration[i] : IsAsciiSpace(rest[i]);
  if (declaration && rest.size() < kDeclaration.size()) {
    if (!last) return std::nullopt;
    declaration = false;
  }
  return declaration ? LeadCut{from, to} : LeadCut{};
}

// Whether rest, cut short by the end of the bytes so far, could still become marker.
bool MayBecome(std::string_view rest, std::string_view marker) {
  return rest.size() < marker.size() && marker.substr(0, rest.size()) == rest;
}

bool IsXmlName(std::string_view name) {
  return name.size() == 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
}

// The number of UTF-16 units of a UTF-8 character that begins with this byte; 0 inside one.
std::size_t Utf16Units(char c) {
  if (IsContinuation(c)) return 0;
  return static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
}

}  // namespace

std::string_view XmlAttributes::value(const char* name) const {
  for (const char** pair = pairs_; *pair; pair += 2)
    if (std::string_view(pair[0]) == name) return pair[1];
  return {};
}

std::optional<double> XmlFormat::readDouble(std::string_view text) {
  char buffer[64];
  std::size_t length = 0;
  if (!ToAscii(text, buffer, sizeof buffer, length) || length == 0) return std::nullopt;
  const char* begin = buffer;
  if (*begin == '+') ++begin;
  double value = 0;
  auto [end, ec] = std::from_chars(begin, buffer + length, value);
  if (ec != std::errc() || end != buffer + length || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> XmlFormat::readTimestamp(std::string_view text) {
  char buffer[64];
  std::size_t length = 0;
  if (!ToAscii(text, buffer, sizeof buffer, length)) return std::nullopt;
  return ParseUtcTimestamp(std::string_view(buffer, length));
}

CivilDate XmlFormat::localDate(long long utcMs) {
  QDate date = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toLocalTime().date();
  return {date.year(), date.month(), date.day()};
}

QString XmlFormat::shown(std::string_view text) {
  QString shown = FromUtf8(text).trimmed().left(40);
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

bool XmlFormat::isBlank(std::string_view text) {
  if (HasNonAscii(text)) return FromUtf8(text).trimmed().isEmpty();
  for (char c : text)
    if (!IsAsciiSpace(c)) return false;
  return true;
}

bool XmlFormat::failed() const { return reader_.failed(); }

void XmlFormat::fail(const QString& message) { reader_.fail(message); }

bool XmlFormat::keepsTracks() const { return reader_.keepTracks_; }

bool XmlFormat::addRun(const Recording& recording, const QString& what, const std::string& sport) {
  std::vector<FoundRun>& runs = reader_.runs_;
  if (runs.size() >= static_cast<std::size_t>(kMaxRuns)) {
    fail(QStringLiteral("The file holds more than %1 runs, more than the run log can keep.").arg(kMaxRuns));
    return false;
  }
  Converted converted = RunFromRecording(recording);
  if (!converted.found) {
    passOver(QStringLiteral("%1 cannot be logged: %2").arg(what, QString::fromStdString(converted.error)));
    return false;
  }
  converted.found->sport = sport;
  converted.found->inFile = static_cast<int>(runs.size());
  runs.push_back(std::move(*converted.found));
  if (keepsTracks()) {
    track_.sport = sport;
    reader_.tracks_.push_back(std::move(track_));
    newTrack();
  }
  return true;
}

void XmlFormat::passOver(const QString& reason) {
  if (passedOver_++ == 0) firstPassedOver_ = reason;
  note("passed over", reason + QStringLiteral("; passed over."));
}

void XmlFormat::note(std::string_view kind, const QString& note) { reader_.note(kind, note); }

void XmlFormat::refuseWithoutRuns(const QString& noneAtAll, const char* plural) {
  if (failed() || !reader_.runs_.empty()) return;
  if (passedOver_ == 0) return fail(noneAtAll);
  if (passedOver_ == 1) return fail(firstPassedOver_ + QLatin1Char('.'));
  fail(QStringLiteral("None of its %1 %2 can be a run. The first: %3.")
           .arg(QString::number(passedOver_), QLatin1StringView(plural), firstPassedOver_));
}

QString XmlFormat::minutesSeconds(double seconds) { return QString::fromStdString(ClockText(seconds)); }

QString XmlFormat::miles(double meters) {
  return QStringLiteral("%1 mi").arg(QString::number(std::round(meters / kMetersPerMile * 10) / 10, 'f', 1));
}

bool PathLength::add(std::optional<double> lat, std::optional<double> lon) {
  if (!lat || !lon || !(std::abs(*lat) <= 90) || !(std::abs(*lon) <= 180)) {
    breakSegment();
    return false;
  }
  if (inSegment_) meters_ += GreatCircleMeters(lat_, lon_, *lat, *lon);
  lat_ = *lat;
  lon_ = *lon;
  inSegment_ = true;
  ++positions_;
  return true;
}

void TimeSpan::add(long long ms, long long at) {
  if (count_ == 0) {
    earliest_ = latest_ = ms;
  } else {
    earliest_ = std::min(earliest_, ms);
    latest_ = std::max(latest_, ms);
    if (ms < previous_) {
      if (stepsBack_++ == 0) firstStepBackAt_ = at;
      largestStepBack_ = std::max(largestStepBack_, previous_ - ms);
    }
  }
  previous_ = ms;
  ++count_;
}

// expat's handlers, each passing its event to the reader and stopping the
// parser once the file has failed.
struct XmlCallbacks {
  static XmlRunReader& of(void* data) { return *static_cast<XmlRunReader*>(data); }
  static void stop(XmlRunReader& reader) {
    if (reader.failed()) XML_StopParser(reader.parser_, XML_FALSE);
  }

  static void startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    XmlRunReader& reader = of(data);
    if (reader.failed()) return;
    reader.start(name, attributes);
    stop(reader);
  }
  static void endElement(void* data, const XML_Char*) {
    XmlRunReader& reader = of(data);
    if (reader.failed()) return;
    reader.end();
    stop(reader);
  }
  static void characters(void* data, const XML_Char* text, int length) {
    XmlRunReader& reader = of(data);
    if (!reader.failed()) reader.addText(text, length);
  }
  static void entityDeclaration(void* data, const XML_Char* name, int isParameterEntity, const XML_Char* value,
                                int length, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    XmlRunReader& reader = of(data);
    if (reader.failed() || isParameterEntity || !value) return;
    reader.declareEntity(name, std::string_view(value, static_cast<std::size_t>(length)));
    stop(reader);
  }
  static void declaration(void* data, const XML_Char* version, const XML_Char*, int) {
    XmlRunReader& reader = of(data);
    if (reader.failed() || !version || std::string_view(version) == "1.0") return;
    reader.fail(QStringLiteral("The XML is broken on line %1: Unsupported XML version.").arg(reader.line()));
    stop(reader);
  }

  // An encoding expat does not know itself (it knows UTF-8, UTF-16, ISO-8859-1
  // and US-ASCII) is read through Qt's decoder of that name, a character of one
  // or two bytes at a time.
  static int unknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
    XmlRunReader& reader = of(data);
    QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) return XML_STATUS_ERROR;
    reader.decoder_ = std::move(decoder);
    bool twoByte = false;
    for (int byte = 0; byte < 256; ++byte) {
      const char one = static_cast<char>(byte);
      int code = decoded(reader.decoder_, &one, 1);
      if (code < 0 && byte >= 0x80) {
        for (int trail = 0x40; trail <= 0xFE && code < 0; ++trail) {
          const char two[2] = {one, static_cast<char>(trail)};
          if (decoded(reader.decoder_, two, 2) >= 0) code = -2;
        }
      }
      if (code == -2) twoByte = true;
      info->map[byte] = code;
    }
    info->data = &reader;
    info->convert = twoByte ? convert : nullptr;
    info->release = nullptr;
    // The bytes of a character of two can look like '<' or ']'.
    if (twoByte) reader.splitting_ = false;
    return XML_STATUS_OK;
  }
  static int convert(void* data, const char* bytes) { return decoded(of(data).decoder_, bytes, 2); }
  // The one character the bytes stand for, or -1.
  static int decoded(QStringDecoder& decoder, const char* bytes, qsizetype size) {
    QString text = decoder.decode(QByteArrayView(bytes, size));
    if (text.size() == 1 && text[0] != QChar::ReplacementCharacter && !text[0].isSurrogate()) return text[0].unicode();
    if (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
      return static_cast<int>(QChar::surrogateToUcs4(text[0], text[1]));
    return -1;
  }
};

// Without namespace processing: expat's would refuse a prefix never declared,
// which some writers leave.
XmlRunReader::XmlRunReader() : parser_(XML_ParserCreate(nullptr)) {
  if (!parser_) throw std::bad_alloc();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, XmlCallbacks::startElement, XmlCallbacks::endElement);
  XML_SetCharacterDataHandler(parser_, XmlCallbacks::characters);
  XML_SetEntityDeclHandler(parser_, XmlCallbacks::entityDeclaration);
  XML_SetXmlDeclHandler(parser_, XmlCallbacks::declaration);
  XML_SetUnknownEncodingHandler(parser_, XmlCallbacks::unknownEncoding, this);
  // Parameter entities of the document's own declarations are expanded, as they
  // always were; with no handler for external ones, nothing outside is read.
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
#ifdef STRIDEWISE_EXPAT_AMPLIFICATION
  // expat's own limits, said here so that they stay on: past the first 8 MB,
  // entities may make the text at most 100 times the bytes of the file.
  XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser_, 100.0f);
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, 8ULL * 1024 * 1024);
#endif
}

XmlRunReader::~XmlRunReader() { XML_ParserFree(parser_); }

void XmlRunReader::feed(const QByteArray& chunk) {
  if (failed()) return;
  // Whether the bytes begin as XML does (a tag after any mark and blanks) says
  // what an error means, however far the reader had got when it met it.
  for (qsizetype i = 0; i < chunk.size() && !firstByte_; ++i) {
    unsigned char c = static_cast<unsigned char>(chunk[i]);
    if (bomBytes_ < 3 && c == static_cast<unsigned char>("\xEF\xBB\xBF"[bomBytes_])) {
      ++bomBytes_;
      continue;
    }
    bomBytes_ = 3;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') firstByte_ = static_cast<char>(c);
  }
  std::string_view bytes(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  std::string lead;
  if (leading_) {
    lead_.append(bytes);
    lead = takeLead(false);
    if (leading_) return;
    bytes = lead;
  }
  if (held_.empty()) return split(bytes, false);
  held_.append(bytes);
  split(held_, false);
}

void XmlRunReader::finish() {
  if (failed()) return;
  if (leading_) held_ = takeLead(true);
  split(held_, true);
  if (failed()) return;
  if (XML_Parse(parser_, nullptr, 0, XML_TRUE) == XML_STATUS_ERROR && !failed()) {
    XML_Error error = XML_GetErrorCode(parser_);
    const bool cutShort = error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN ||
                          error == XML_ERROR_PARTIAL_CHAR || error == XML_ERROR_UNCLOSED_CDATA_SECTION;
    if (!cutShort || (firstByte_ && firstByte_ != '<')) return broken();
    // Even after the root, a comment or instruction left open is a file cut short.
    return fail(rootSeen_ ? QStringLiteral("The file ends before its XML is complete.")
                          : QStringLiteral("The file holds no XML."));
  }
  if (failed()) return;
  if (!rootSeen_) {
    fail(QStringLiteral("The file holds no XML."));
  } else if (!ended_) {
    fail(QStringLiteral("The file ends before its XML is complete."));
  } else {
    format_->finish();
  }
}

// The first bytes once they tell whether blanks stand before an XML
// declaration, without those blanks; until then (leading_ still set) nothing.
std::string XmlRunReader::takeLead(bool last) {
  std::optional<LeadCut> cut = CutOfLead(lead_, last);
  // Pages of blanks are not worth holding: expat may say what it makes of them.
  if (!cut && lead_.size() <= kMaxHeld) return {};
  leading_ = false;
  std::string lead = std::move(lead_);
  if (cut && cut->to > cut->from) {
    for (std::size_t i = cut->from; i < cut->to; ++i)
      if (lead[i] == '\n' || (lead[i] == '\r' && (i + 1 >= cut->to || lead[i + 1] != '\n'))) ++droppedLines_;
    lead.erase(cut->from, cut->to - cut->from);
  }
  return lead;
}

unsigned long XmlRunReader::line() const {
  return static_cast<unsigned long>(XML_GetCurrentLineNumber(parser_)) + droppedLines_;
}

// expat 2.5 reads a token it has not seen the end of again from its start each
// time more bytes come, and keeps it whole: one long comment costs time as the
// square of its length. So every comment or processing instruction still open
// at the end of the bytes so far is closed there and opened again before the
// next bytes; expat sees several shorter ones, each still checked as before, on
// the same lines. The bytes are only looked at where their ASCII is theirs.
// Where the scan of one call has got: up to at scanned, up to given handed to expat.
struct XmlRunReader::Cursor {
  std::string_view bytes;
  bool last;
  std::size_t at = 0;
  std::size_t given = 0;
};

bool XmlRunReader::giveTo(Cursor& c, std::size_t end) {
  if (end > c.given && !give(c.bytes.substr(c.given, end - c.given))) return false;
  c.given = std::max(c.given, end);
  return true;
}

// Opens a comment or instruction found at lt, after giving expat what comes
// before it, so that an encoding declared before it is known.
bool XmlRunReader::enter(Cursor& c, std::size_t lt, std::size_t length, Scan scan) {
  after_ = scan_;
  scan_ = scan;
  c.at = lt + length;
  return giveTo(c, c.at);
}

void XmlRunReader::split(std::string_view bytes, bool last) {
  if (!reopen_.empty()) {
    std::string reopen;
    reopen.swap(reopen_);
    if (!give(reopen)) return;
  }
  if (!started_) {
    if (bytes.size() < 2 && !last) {
      if (bytes.data() != held_.data()) held_ = std::string(bytes);
      return;
    }
    started_ = true;
    // UTF-16, with a mark or without: '<' is two bytes.
    if (bytes.size() >= 2 && (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE") || bytes[0] == '\0' ||
                              bytes[1] == '\0'))
      splitting_ = false;
  }
  Cursor c{bytes, last};
  Step step = Step::Go;
  while (step == Step::Go && c.at < bytes.size() && splitting_ && !failed()) {
    switch (scan_) {
      case Scan::Text:
      case Scan::Doctype: step = scanMarkup(c); break;
      case Scan::Quoted: step = scanQuoted(c); break;
      case Scan::CData: step = scanCData(c); break;
      case Scan::Comment: step = scanComment(c); break;
      case Scan::PiTarget: step = scanPiTarget(c); break;
      case Scan::PiData:
      case Scan::PiWhole: step = scanPi(c); break;
    }
  }
  if (step == Step::Stop) return;
  if (step == Step::Go && !splitting_) c.at = bytes.size();
  if (last) c.at = bytes.size();
  if (!giveTo(c, c.at)) return;
  if (bytes.data() == held_.data()) {
    held_.erase(0, c.at);
  } else {
    held_ = std::string(bytes.substr(c.at));
  }
}

XmlRunReader::Step XmlRunReader::scanMarkup(Cursor& c) {
  const bool inDoctype = scan_ == Scan::Doctype;
  const std::string_view bytes = c.bytes;
  std::size_t found = inDoctype ? bytes.find_first_of("<\"'[]>", c.at) : bytes.find('<', c.at);
  if (found == std::string_view::npos) {
    c.at = bytes.size();
    return Step::Go;
  }
  const char ch = bytes[found];
  c.at = found + 1;
  if (ch == '"' || ch == '\'') {
    quote_ = ch;
    scan_ = Scan::Quoted;
  } else if (ch == '[' || ch == ']') {
    subset_ = ch == '[';
  } else if (ch == '>') {
    if (!subset_) scan_ = Scan::Text;
  } else {
    std::string_view rest = bytes.substr(found);
    if (rest.starts_with("<!--")) {
      if (!enter(c, found, 4, Scan::Comment)) return Step::Stop;
    } else if (rest.starts_with("<?")) {
      target_.clear();
      if (!enter(c, found, 2, Scan::PiTarget)) return Step::Stop;
    } else if (!inDoctype && rest.starts_with("<![CDATA[")) {
      scan_ = Scan::CData;
      c.at = found + 9;
    } else if (!inDoctype && rest.starts_with("<!DOCTYPE")) {
      scan_ = Scan::Doctype;
      subset_ = false;
      c.at = found + 9;
    } else if (!c.last && (MayBecome(rest, "<!--") || MayBecome(rest, "<![CDATA[") || MayBecome(rest, "<!DOCTYPE"))) {
      c.at = found;  // to be seen whole with the next bytes
      return Step::Hold;
    }
  }
  return Step::Go;
}

XmlRunReader::Step XmlRunReader::scanQuoted(Cursor& c) {
  std::size_t found = c.bytes.find(quote_, c.at);
  if (found == std::string_view::npos) {
    c.at = c.bytes.size();
  } else {
    c.at = found + 1;
    scan_ = Scan::Doctype;
  }
  return Step::Go;
}

XmlRunReader::Step XmlRunReader::scanCData(Cursor& c) {
  const std::size_t size = c.bytes.size();
  std::size_t found = c.bytes.find("]]>", c.at);
  if (found == std::string_view::npos) {
    c.at = c.last ? size : std::max(c.at, size - std::min<std::size_t>(size, 2));
    return Step::Hold;
  }
  c.at = found + 3;
  scan_ = Scan::Text;
  return Step::Go;
}

XmlRunReader::Step XmlRunReader::scanComment(Cursor& c) {
  const std::string_view bytes = c.bytes;
  const std::size_t size = bytes.size();
  std::size_t found = bytes.find("-->", c.at);
  if (found != std::string_view::npos) {
    c.at = found + 3;
    scan_ = after_;
    return Step::Go;
  }
  if (c.last) {
    c.at = size;  // left open, for expat to refuse
    return Step::Hold;
  }
  // Cut neither after a dash (which would make "--") nor inside a character.
  const std::size_t from = c.at;
  std::size_t cut = std::max(from, size - std::min<std::size_t>(size, 2));
  while (cut > from && (bytes[cut - 1] == '-' || IsContinuation(bytes[cut]))) --cut;
  if (cut == from && size - from > kMaxHeld) cut = size - 2;
  if (cut > from) {
    if (!giveTo(c, cut) || !give("-->")) return Step::Stop;
    reopen_ = "<!--";
  }
  c.at = cut;
  return Step::Hold;
}

XmlRunReader::Step XmlRunReader::scanPiTarget(Cursor& c) {
  std::size_t found = c.bytes.find_first_of(" \t\r\n?", c.at);
  std::size_t end = found == std::string_view::npos ? c.bytes.size() : found;
  target_.append(c.bytes.substr(c.at, end - c.at));
  c.at = end;
  if (target_.size() > kMaxTarget)
    scan_ = Scan::PiWhole;
  else if (found != std::string_view::npos)
    scan_ = IsXmlName(target_) ? Scan::PiWhole : Scan::PiData;  // the declaration, or a misplaced one
  return Step::Go;
}

XmlRunReader::Step XmlRunReader::scanPi(Cursor& c) {
  const std::string_view bytes = c.bytes;
  const std::size_t size = bytes.size();
  std::size_t found = bytes.find("?>", c.at);
  if (found != std::string_view::npos) {
    c.at = found + 2;
    scan_ = after_;
    return Step::Go;
  }
  if (c.last) {
    c.at = size;
    return Step::Hold;
  }
  const std::size_t from = c.at;
  std::size_t cut = std::max(from, size - 1);  // the last byte may be the '?' of "?>"
  if (scan_ == Scan::PiData) {
    while (cut > from && IsContinuation(bytes[cut])) --cut;
    if (cut > from) {
      if (!giveTo(c, cut) || !give("?>")) return Step::Stop;
      reopen_ = "<?" + target_ + " ";
    }
  }
  c.at = cut;
  return Step::Hold;
}

bool XmlRunReader::give(std::string_view bytes) {
  while (!bytes.empty() && !failed()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), INT_MAX / 2);
    if (XML_Parse(parser_, bytes.data(), static_cast<int>(piece), XML_FALSE) == XML_STATUS_ERROR) {
      if (!failed()) broken();
      return false;
    }
    bytes.remove_prefix(piece);
  }
  return !failed();
}

void XmlRunReader::broken() {
  QString what = QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser_)));
  if (!what.isEmpty()) what[0] = what[0].toUpper();
  if (!what.endsWith(QLatin1Char('.'))) what += QLatin1Char('.');
  if (firstByte_ != '<')
    fail(QStringLiteral("This is not an XML file: %1").arg(what));
  else
    fail(QStringLiteral("The XML is broken on line %1: %2").arg(QString::number(line()), what));
}

void XmlRunReader::declareEntity(std::string_view name, std::string_view value) {
  // An entity made of others is refused when its whole text would be long, so
  // that a few lines of declarations cannot make gigabytes of text.
  long long length = 0;
  bool nested = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    std::size_t end = value[i] == '&' ? value.find(';', i) : std::string_view::npos;
    if (end == std::string_view::npos) {
      length += static_cast<long long>(Utf16Units(value[i]));
      continue;
    }
    auto known = entityLengths_.find(std::string(value.substr(i + 1, end - i - 1)));
    if (known != entityLengths_.end()) {
      length += known->second;
      nested = true;
    } else {
      length += 1;  // one of the five every document has, or a character
    }
    length = std::min(length, 1LL << 40);
    i = end;
  }
  entityLengths_[std::string(name)] = length;
  if (nested && length > kMaxEntityExpansion)
    fail(QStringLiteral("The XML is broken on line %1: Entity expands to more characters than the entity expansion limit.")
             .arg(line()));
}

void XmlRunReader::start(const char* qualified, const char** attributes) {
  std::string_view name = LocalName(qualified);
  int node;
  if (open_.empty()) {
    if (rootSeen_) return;  // expat reports a second root as an error
    rootSeen_ = true;
    format_ = FormatOfRoot(name, *this);
    if (!format_) {
      fail(NotAnXmlKindReadReason(FromUtf8(name).left(40)));
      return;
    }
    node = XmlFormat::kRoot;
  } else {
    node = format_->child(open_.back(), name);
  }
  open_.push_back(node);
  text_.clear();  // keeps its buffer for the next element
  textUnits_ = 0;
  textCut_ = false;
  if (node != XmlFormat::kIgnored) format_->open(node, XmlAttributes(attributes));
}

void XmlRunReader::end() {
  if (open_.empty()) return;
  int node = open_.back();
  open_.pop_back();
  if (node != XmlFormat::kIgnored) format_->close(node, text_);
  if (open_.empty()) ended_ = true;
  text_.clear();
  textUnits_ = 0;
  textCut_ = false;
}

void XmlRunReader::addText(const char* text, int length) {
  if (open_.empty() || textCut_ || !format_->keepsText(open_.back())) return;
  // Cut where the texts were always cut: after kMaxText UTF-16 units, a
  // character whose first unit fits kept whole.
  int keep = 0;
  for (; keep < length; ++keep) {
    std::size_t units = Utf16Units(text[keep]);
    if (units == 0) continue;
    if (textUnits_ >= kMaxText) {
      textCut_ = true;
      break;
    }
    textUnits_ += units;
  }
  text_.append(text, static_cast<std::size_t>(keep));
}

}  // namespace stw
