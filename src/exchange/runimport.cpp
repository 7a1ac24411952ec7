#include "exchange/runimport.h"

#include "runlog/sort.h"
#include "platform/calendar.h"
#include "platform/cp1252.h"
#include "runlog/picklists.h"
#include "runlog/rundates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <map>
#include <set>
#include <tuple>

namespace stw {

double GreatCircleMeters(double lat1, double lon1, double lat2, double lon2) {
  // Haversine: well conditioned for the few metres between recorded points.
  constexpr double kRad = std::numbers::pi / 180.0;
  double dLat = (lat2 - lat1) * kRad;
  double dLon = (lon2 - lon1) * kRad;
  double s = std::sin(dLat / 2);
  double t = std::sin(dLon / 2);
  double a = s * s + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * t * t;
  return 2 * kEarthRadiusMeters * std::asin(std::min(1.0, std::sqrt(a)));
}

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<long long> ParseUtcTimestamp(std::string_view text) {
  while (!text.empty() && IsXmlBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlBlank(text.back())) text.remove_suffix(1);
  // YYYY-MM-DDThh:mm:ss
  int year, month, day, hour, minute, second;
  if (text.size() < 19 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
      text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
    return std::nullopt;
  if (year < 1 || !IsCalendarDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::size_t at = 19;
  int millis = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t start = at;
    int scale = 100;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      millis += (text[at] - '0') * scale;
      scale /= 10;
    }
    if (at == start) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int oh, om;
    if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) ||
        oh > 14 || om > 59)
      return std::nullopt;
    offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    at += 6;
  }
  if (at != text.size()) return std::nullopt;
  long long days = DayNumber(year, month, day) - DayNumber(1970, 1, 1);
  long long seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60LL;
  return seconds * 1000 + millis;
}

TrackTotals::Point TrackTotals::Add(double lat, double lon, std::optional<long long> timeMs) {
  if (!std::isfinite(lat) || !std::isfinite(lon) || lat < -90 || lat > 90 || lon < -180 || lon > 180)
    return Point::BadPosition;
  if (timeMs) {
    if (timestamps_ > 0 && *timeMs < lastMs_) return Point::TimeBackwards;
    if (timestamps_ == 0) firstMs_ = *timeMs;
    lastMs_ = *timeMs;
    ++timestamps_;
  }
  if (inSegment_) meters_ += GreatCircleMeters(lat_, lon_, lat, lon);
  lat_ = lat;
  lon_ = lon;
  inSegment_ = true;
  ++points_;
  return Point::Added;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The next code point of a UTF-8 text, or nothing for a byte that does not
// begin a well-formed sequence (which is then skipped alone).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  unsigned char lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    unsigned char next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
  at += static_cast<std::size_t>(extra);
  return cp;
}

}  // namespace

LogText LogTextFromUtf8(std::string_view utf8, bool collapseBlanks) {
  LogText out;
  std::size_t chars = 0;
  bool pendingBlank = false;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::optional<char32_t> cp = NextCodePoint(utf8, at);
    bool xmlBlank = cp && (*cp == ' ' || *cp == '\t' || *cp == '\r' || *cp == '\n');
    if (collapseBlanks && xmlBlank) {
      pendingBlank = chars > 0;
      continue;
    }
    char byte = '?';
    if (cp && (*cp == '\r' || *cp == '\n')) {
      // A CR LF pair is one line break.
      if (*cp == '\r' && at < utf8.size() && utf8[at] == '\n') ++at;
      byte = ' ';
      out.changed = true;
    } else if (cp && *cp != '"' && *cp != 0 && *cp <= 0xFFFF) {
      if (auto mapped = UnicodeToCp1252(static_cast<char16_t>(*cp))) byte = static_cast<char>(*mapped);
      else out.changed = true;
    } else {
      out.changed = true;
    }
    std::size_t needed = pendingBlank ? 2 : 1;
    if (chars + needed > kMaxCommentChars) {
      out.shortened = true;
      break;
    }
    if (pendingBlank) out.bytes += ' ';
    out.bytes += byte;
    chars += needed;
    pendingBlank = false;
  }
  return out;
}

std::string Utf8FromLogText(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string(); }

Converted RunFromRecording(const Recording& r) {
  Converted out;
  const CivilDate& d = r.date;
  if (d.year < 1 || d.year > 9999 || !IsCalendarDate(d.year, d.month, d.day)) {
    out.error = "its date is not a calendar date";
    return out;
  }
  if (!std::isfinite(r.seconds)) {
    out.error = "its time is not a length of time";
    return out;
  }
  if (r.seconds < 0) {
    out.error = "its time is negative";
    return out;
  }
  if (!std::isfinite(r.meters)) {
    out.error = "its distance is not a distance";
    return out;
  }
  if (r.meters < 0) {
    out.error = "its distance is negative";
    return out;
  }
  constexpr double kMost = std::numeric_limits<std::int16_t>::max();
  double totalSeconds = std::round(r.seconds);
  if (std::floor(totalSeconds / 60) > kMost) {
    out.error = "its time is longer than the log can hold (32767 minutes)";
    return out;
  }
  double totalTenths = std::round(r.meters / kMetersPerMile * 10);
  if (std::floor(totalTenths / 10) > kMost) {
    out.error = "its distance is longer than the log can hold (32767 miles)";
    return out;
  }
  long long secs = static_cast<long long>(totalSeconds);
  long long tenths = static_cast<long long>(totalTenths);
  FoundRun found;  // a training run, as a new RunRecord is
  found.run.month = MonthName(d.month);
  found.run.day = static_cast<std::int16_t>(d.day);
  found.run.year = static_cast<std::int16_t>(d.year);
  found.run.minutes = static_cast<std::int16_t>(secs / 60);
  found.run.seconds = static_cast<float>(secs % 60);
  found.run.miles = static_cast<std::int16_t>(tenths / 10);
  found.run.tenths = static_cast<float>(tenths % 10);
  LogText comment = LogTextFromUtf8(r.text, true);
  found.run.comment = std::move(comment.bytes);
  found.commentChanged = comment.changed;
  found.commentShortened = comment.shortened;
  out.found = std::move(found);
  return out;
}

namespace {

using RunKey = std::tuple<long long, long long, long long>;

long long RecordDay(const RunRecord& run) { return SortDateKey(run.month, run.day, run.year); }

// Time and distance compared as the log shows them: to the second and the tenth.
RunKey KeyOf(long long day, double minutes, double seconds, double miles, double tenths) {
  return {day, std::llround(minutes * 60 + seconds), std::llround(miles * 10 + tenths)};
}

}  // namespace

void PrepareFound(const RunLog& table, std::vector<FoundRun>& found) {
  std::vector<long long> days(found.size());
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    days[i] = RecordDay(found[i].run);
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return days[a] < days[b]; });
  std::vector<FoundRun> sorted;
  sorted.reserve(found.size());
  for (std::size_t i : order) sorted.push_back(std::move(found[i]));
  found = std::move(sorted);

  std::set<RunKey> logged;
  for (const RunRecord& run : table.runs()) {
    long long day = RunDateKey(run);
    if (day == kNoDate) continue;
    logged.insert(KeyOf(day, run.minutes, run.seconds, run.miles, run.tenths));
  }
  // Two equal runs in one file are two runs (a log exported with two alike);
  // an equal run from another file is the same run exported twice.
  std::map<RunKey, int> firstFile;
  for (FoundRun& f : found) {
    RunKey key = KeyOf(RecordDay(f.run), f.run.minutes, f.run.seconds, f.run.miles, f.run.tenths);
    auto [earlier, isNew] = firstFile.emplace(key, f.file);
    f.duplicate = logged.count(key)                   ? Duplicate::InLog
                  : !isNew && earlier->second != f.file ? Duplicate::EarlierInImport
                                                      : Duplicate::None;
    f.outsidePickYears = !kYearPicks.holds(f.run.year);
    f.checked = f.duplicate == Duplicate::None && !f.outsidePickYears;
  }
}

}  // namespace stw
