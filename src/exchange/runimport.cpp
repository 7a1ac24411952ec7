/*
 * Turns the plain numbers and texts of a recording into a run of the log and decides which found
 * runs the preview offers ticked. ParseUtcTimestamp, GreatCircleMeters and SportOfName help a
 * reader fill in its recording; RunFromRecording then checks it, rounds it and converts its text
 * to the log's code page. PrepareFound takes the runs of the whole import together, sorts them,
 * compares them with the log and with each other, and sets their flags. FoundNote words those
 * flags, so it has to come after PrepareFound. Nothing is kept between calls; what is learned
 * travels in the FoundRun.
 */
#include "exchange/runimport.h"

#include "exchange/notecap.h"
#include "runlog/sort.h"
#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/cp1252.h"
#include "runlog/picklists.h"
#include "runlog/rundates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace stw {

double GreatCircleMeters(double lat1, double lon1, double lat2, double lon2) {
  // Haversine: well conditioned for the few metres between recorded points.
  constexpr double kRad = std::numbers::pi / 180.0;
  double dLat = (lat2 - lat1) * kRad;
  double dLon = (lon2 - lon1) * kRad;
  double s = std::sin(dLat / 2);
  double t = std::sin(dLon / 2);
  double a = s * s + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * t * t;
  // Rounding can push a slightly past 1 for points on opposite sides of the globe, where asin
  // would give NaN; the clamp to 1 gives half the circumference instead.
  return 2 * kEarthRadiusMeters * std::asin(std::min(1.0, std::sqrt(a)));
}

namespace {

// Reads exactly count decimal digits starting at at; signs and blanks are refused, and so is a
// field that runs past the end. After a false the value may hold a part of the number, so callers
// must not use it.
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
  // The length test must stay first: it is what makes the direct looks at text[4] to text[16] stay
  // inside the text.
  if (text.size() < 19 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
      text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
    return std::nullopt;
  // Hour 24 and a leap second's 60 are refused here, not carried over into the next day or minute.
  if (year < 1 || !IsCalendarDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::size_t at = 19;
  int millis = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t start = at;
    // Scale goes 100, 10, 1, 0, so digits after the third are read but add nothing: ".5" gives 500
    // ms and ".1239" gives 123.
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
    // The offset must be written in full as hh:mm. Counted from the sign, the hours are at 1, the
    // colon at 3 and the minutes at 4, hence the step of 6 below.
    if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !Digits(text, at + 4, 2, om) ||
        oh > 14 || om > 59)
      return std::nullopt;
    offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    at += 6;
  }
  // Whatever is left over makes the text invalid. A text without a zone has already reached its
  // end here and goes on with offset 0, as UTC.
  if (at != text.size()) return std::nullopt;
  long long days = DayNumber(year, month, day) - DayNumber(1970, 1, 1);
  // Local time is ahead of UTC by a positive offset, so the offset is taken away: 06:30 at
  // "+02:00" has 120 minutes subtracted and becomes 04:30 UTC.
  long long seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60LL;
  // The fraction is added after scaling, which holds before 1970 too: half a second before the
  // epoch is second -1, giving -1000 + 500 = -500.
  return seconds * 1000 + millis;
}

namespace {

// Appends one code point as one to four bytes without checking it. U+20AC, for example, takes the
// three-byte branch and becomes E2 82 AC.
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
  // Expects at to be inside the text. It moves past the lead byte at once, and past the rest at
  // the very end if all is well, so a caller's loop advances by at least one byte on each call.
  unsigned char lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
  // The shift leaves just the payload bits of the lead byte: mask 0x1F for one following byte,
  // 0x0F for two, 0x07 for three.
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

// Each code point kept becomes one byte, so chars counts both characters and bytes written. A byte
// that does not decode yields a "?" of its own, and reading goes on with the byte after it.
LogText LogTextFromUtf8(std::string_view utf8, bool collapseBlanks) {
  LogText out;
  std::size_t chars = 0;
  bool pendingBlank = false;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::optional<char32_t> cp = NextCodePoint(utf8, at);
    bool xmlBlank = cp && (*cp == ' ' || *cp == '\t' || *cp == '\r' || *cp == '\n');
    if (collapseBlanks && xmlBlank) {
      // A blank is merely remembered until a further character arrives. Leading blanks are dropped
      // because chars is still 0, and trailing ones because nothing follows to write them.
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
    // The waiting blank and its character fit together or not at all, so a cut leaves no blank
    // hanging at the end: with 999 characters kept and a blank waiting, 1001 would be needed and
    // the text stops at 999.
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

// Every byte maps to one code point, so this cannot fail, but it does not restore what
// LogTextFromUtf8 turned into "?" or a blank.
std::string Utf8FromLogText(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string(); }

// Checks come first, and the first field that fails gives the error and leaves found empty. Sport,
// shoe, file and clockNotSet have no counterpart in the Recording and keep their defaults, for the
// caller to fill in.
Converted RunFromRecording(const Recording& r) {
  Converted out;
  const CivilDate& d = r.date;
  if (d.year < 1 || d.year > 9999 || !IsCalendarDate(d.year, d.month, d.day)) {
    out.error = "its date is not a calendar date";
    return out;
  }
  // NaN must be caught before the sign test, since NaN < 0 is false and would pass.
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
  // Rounded as a whole before it is split, so the carry comes out right: 119.6 s becomes 120 and
  // is logged as 2:00, where rounding the seconds alone would give 1:60.
  double totalSeconds = std::round(r.seconds);
  // Compared while still a double, because converting a number too large for the integer type is
  // undefined.
  if (std::floor(totalSeconds / 60) > kMost) {
    out.error = "its time is longer than the log can hold (32767 minutes)";
    return out;
  }
  // Rounded in tenths for the same carry: 5000 m is 31.07 tenths, so 31, stored as 3 miles and 1
  // tenth.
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
  // The exact instants and unrounded metres go along beside the rounded run; SameRecording
  // compares them.
  found.startMs = r.startMs;
  found.endMs = r.endMs;
  found.meters = r.meters;
  found.format = r.format;
  out.found = std::move(found);
  return out;
}

// Splits "running (trail)" into the word "running" and the sub sport "trail". Matching is exact
// and in lower case, so a reader must hand over the words in that form.
SportKind KindOfSport(std::string_view sport) {
  // FIT adds a sub sport of running's in brackets: "running (trail)".
  const std::size_t bracket = sport.find(" (");
  const std::string_view word = sport.substr(0, bracket);
  std::string_view sub = bracket == std::string_view::npos ? std::string_view() : sport.substr(bracket + 2);
  if (sub.ends_with(')')) sub.remove_suffix(1);
  if (word == "running" || word == "run" || word == "trail" || word == "treadmill" || word == "track" ||
      word == "wheelchair push run")
    return SportKind::Run;
  // A treadmill is fitness equipment; a file may leave the sport generic and say "trail".
  const bool runningSub = sub == "treadmill" || sub == "street" || sub == "trail" || sub == "track" ||
                          sub == "indoor running" || sub == "obstacle" || sub == "ultra";
  // Must come before the test for "generic" below, or "generic (trail)" would count as unknown.
  // "fitness equipment" without a running sub sport falls through to Other.
  if ((word == "generic" || word == "fitness equipment") && runningSub) return SportKind::Run;
  if (word.empty() || word == "generic") return SportKind::Unknown;
  return SportKind::Other;
}

std::string SportOfName(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"cycling", "cycling"}, {"ride", "cycling"}, {"bike", "cycling"}, {"biking", "cycling"},
      {"walk", "walking"}, {"walking", "walking"}, {"hike", "hiking"}, {"hiking", "hiking"},
      {"swim", "swimming"}, {"swimming", "swimming"}, {"ski", "skiing"}, {"skiing", "skiing"},
      {"paddle", "paddling"}, {"paddling", "paddling"},
  };
  static constexpr std::string_view kRunWords[] = {"run", "running", "jog", "jogging"};
  // A word is a stretch of letters and digits; bytes of UTF-8 count as letters,
  // so "skiën" is no "ski".
  const auto inWord = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  std::string_view sport;
  std::string word;
  // Goes one step past the last character, so that a word ending the name is closed and looked up
  // like the others.
  for (std::size_t at = 0; at <= name.size(); ++at) {
    if (at < name.size() && inWord(name[at])) {
      word += AsciiLower(name[at]);
      continue;
    }
    if (word.empty()) continue;
    // A run word anywhere settles it, even after a sport was found: "Bike then run" gives nothing.
    for (std::string_view run : kRunWords)
      if (word == run) return {};
    // The first sport named stays: "Swim and bike" gives "swimming".
    for (const auto& [said, meant] : kWords)
      if (sport.empty() && word == said) sport = meant;
    word.clear();
  }
  return std::string(sport);
}

namespace {

// Time and distance are each stored in two fields; these two put them together, as seconds and as
// tenths of a mile, for all the comparisons below.
double RunSeconds(const RunRecord& run) { return run.minutes * 60.0 + run.seconds; }
double RunTenths(const RunRecord& run) { return run.miles * 10.0 + run.tenths; }

}  // namespace

double KilometersPerHour(const RunRecord& run) {
  const double seconds = RunSeconds(run);
  if (seconds <= 0) return 0;
  return RunTenths(run) / 10 * kMetersPerMile / 1000 / (seconds / 3600);
}

namespace {

double MilesPerHour(const RunRecord& run) {
  const double seconds = RunSeconds(run);
  return seconds > 0 ? RunTenths(run) / 10 / (seconds / 3600) : 0;
}
bool TooLongForARun(const RunRecord& run) { return RunSeconds(run) > kLongestRecordingSeconds; }
// Both limits are strict: exactly an hour, or exactly 1.5 mph, is not too slow. More than an hour
// with no distance at all counts, its speed being 0.
bool TooSlowForARun(const RunRecord& run) {
  return RunSeconds(run) > kSlowestForSeconds && MilesPerHour(run) < kSlowestMph;
}

long long RecordDay(const RunRecord& run) { return SortDateKey(run.month, run.day, run.year); }

// A run's date as the log tells one from another: its day, or for a run of no
// calendar date (April 31) the date as it is written, so an export of such a
// run imported again is found in the log as the dated ones are.
using DayKey = std::pair<long long, std::string>;
// A dated run leaves the text empty, so two spellings of a month that give the same day number are
// equal. Undated runs share kNoDate and are told apart by the text.
DayKey DayOf(const RunRecord& run) {
  const long long day = RecordDay(run);
  if (day != kNoDate) return {day, {}};
  return {day, run.month + '/' + std::to_string(run.day) + '/' + std::to_string(run.year)};
}

using RunKey = std::tuple<DayKey, long long, long long>;

// Time and distance compared as the log shows them: to the second and the tenth.
RunKey KeyOf(const DayKey& day, const RunRecord& run) {
  return {day, std::llround(RunSeconds(run)), std::llround(RunTenths(run))};
}

// Both runs must have a start instant, as they are dereferenced unchecked. Times of 3600 and 3630
// s agree, the allowance being 1% of 3630, or 36.3 s; for short runs the 2 s floor takes over. The
// 1e-9 keeps a difference right at the limit from failing by floating-point rounding.
bool SameRecording(const FoundRun& a, const FoundRun& b) {
  if (std::llabs(*a.startMs - *b.startMs) > kSameStartMs) return false;
  const double ta = RunSeconds(a.run), tb = RunSeconds(b.run);
  if (std::abs(ta - tb) <= std::max(kSameTimeShare * std::max(ta, tb), kSameTimeSeconds) + 1e-9) return true;
  // A watch's time leaves its pauses out, a track's span keeps them: the same
  // start, end and distance say it is one run all the same.
  return a.endMs && b.endMs && std::llabs(*a.endMs - *b.endMs) <= kSameEndMs &&
         std::abs(a.meters - b.meters) <= kSameRecordedDistanceShare * std::max(a.meters, b.meters) + 1e-9;
}

// Groups the recordings of one run: taken the watch's files first, each one
// not yet grouped keeps the others that are the same recording as it.
void MarkSameRecordings(std::vector<FoundRun>& found) {
  // Indexes into found, ordered by start, so that the recordings close in time to a given one are
  // its neighbours here.
  std::vector<std::size_t> byStart;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (found[i].startMs) byStart.push_back(i);
  std::stable_sort(byStart.begin(), byStart.end(),
                   [&](std::size_t a, std::size_t b) { return *found[a].startMs < *found[b].startMs; });
  // The reverse of byStart: where each recording stands in it. Entries of runs without a start
  // stay 0 and are not read.
  std::vector<std::size_t> at(found.size());
  for (std::size_t p = 0; p < byStart.size(); ++p) at[byStart[p]] = p;
  std::vector<std::size_t> trusted = byStart;
  // Relies on the order of RecordedIn's values, where a greater one is more trusted; within one
  // format the run listed first wins.
  std::stable_sort(trusted.begin(), trusted.end(), [&](std::size_t a, std::size_t b) {
    return found[a].format != found[b].format ? found[a].format > found[b].format : a < b;
  });
  std::vector<bool> grouped(found.size(), false);
  for (std::size_t kept : trusted) {
    if (grouped[kept]) continue;
    grouped[kept] = true;
    const long long start = *found[kept].startMs;
    // Others are compared with the kept recording, not with one another, so a group does not grow
    // in a chain: of three alike starting at 0, 50 and 100 s, the first takes the second, and the
    // third starts a group of its own.
    auto take = [&](std::size_t other) {
      if (grouped[other] || !SameRecording(found[kept], found[other])) return;
      grouped[other] = true;
      found[other].sameAs = static_cast<int>(kept);
    };
    // The condition tests p and then lowers it, so the body sees the neighbour before and position
    // 0 is included. Both walks can stop at the first start too far off because the list is
    // sorted.
    for (std::size_t p = at[kept]; p-- > 0 && start - *found[byStart[p]].startMs <= kSameStartMs;) take(byStart[p]);
    for (std::size_t p = at[kept] + 1; p < byStart.size() && *found[byStart[p]].startMs - start <= kSameStartMs; ++p)
      take(byStart[p]);
  }
}

// The whole time and the whole distance in tenths of a mile, unlike the RunRecord field tenths,
// which is just the part after the miles.
struct Logged {
  double seconds;
  double tenths;
};

// The share is taken of the logged distance: a logged 10.0 miles matches 9.5 to 10.5, while a
// logged distance of 0 matches nothing but 0.
bool AlreadyLogged(const std::vector<Logged>& sameDay, const RunRecord& run) {
  const double seconds = RunSeconds(run), tenths = RunTenths(run);
  for (const Logged& logged : sameDay)
    if (std::abs(seconds - logged.seconds) < 1 &&
        std::abs(tenths - logged.tenths) <= kSameDistanceShare * logged.tenths + 1e-9)
      return true;
  return false;
}

}  // namespace

// Slots count from 1, which leaves 0 free to mean none; of several matches the lowest slot is
// given.
int LoggedTwinSlot(const RunLog& table, const RunRecord& run) {
  const DayKey day = DayOf(run);
  for (int slot = 1; slot <= table.runCount(); ++slot) {
    const RunRecord& logged = table.run(slot);
    if (DayOf(logged) == day && AlreadyLogged({{RunSeconds(logged), RunTenths(logged)}}, run)) return slot;
  }
  return 0;
}

void PrepareFound(const RunLog& table, std::vector<FoundRun>& found) {
  std::vector<long long> days(found.size());
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    days[i] = RecordDay(found[i].run);
    order[i] = i;
  }
  // The sort has to be finished before anything is marked, since sameAs holds positions in the
  // final order. A later reordering of found would make them point at the wrong runs.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return days[a] < days[b]; });
  std::vector<FoundRun> sorted;
  sorted.reserve(found.size());
  for (std::size_t i : order) sorted.push_back(std::move(found[i]));
  found = std::move(sorted);

  // Only the days something was found on are looked up in the log: a file of
  // one run is checked against the few runs of its day, not a map of all 5000.
  std::map<DayKey, std::vector<Logged>> logged;
  for (const FoundRun& f : found) logged.try_emplace(DayOf(f.run));
  for (const RunRecord& run : table.runs()) {
    // Uses find and not the index operator, which would add an entry for every day of the log.
    if (const auto sameDay = logged.find(DayOf(run)); sameDay != logged.end())
      sameDay->second.push_back({RunSeconds(run), RunTenths(run)});
  }
  // Clears marks left from an earlier call, whose positions may no longer fit the new order.
  for (FoundRun& f : found) f.sameAs = -1;
  MarkSameRecordings(found);
  // Two equal runs in one file are two runs (a log exported with two alike);
  // an equal run from another file is the same run exported twice. Where both
  // have start instants, the rule above has told. A row of a CSV (no start
  // instant) is a run the user logged: of it and a recording alike, the
  // recording gives way, whichever comes first.
  const auto fromAnother = [](const std::set<int>& files, int file) {
    return files.size() > 1 || (files.size() == 1 && *files.begin() != file);
  };
  std::map<RunKey, std::set<int>> rows;  // the files of the CSV rows of each key
  for (const FoundRun& f : found)
    if (!f.startMs) rows[KeyOf(DayOf(f.run), f.run)].insert(f.file);
  // Filled as the loop goes down the list, so at each run it holds the rows already passed, while
  // rows holds those of the entire import.
  std::map<RunKey, std::set<int>> rowsAbove;
  for (FoundRun& f : found) {
    const DayKey day = DayOf(f.run);
    const RunKey key = KeyOf(day, f.run);
    std::set<int>& above = rowsAbove[key];
    const bool repeatsAbove = fromAnother(above, f.file);
    const bool recording = f.startMs.has_value();
    // Since no other file's row stands above, one found in the full set must stand below. The
    // count comes first so that the index operator adds no empty key.
    const bool repeatsBelow = recording && !repeatsAbove && rows.count(key) && fromAnother(rows[key], f.file);
    // Added after the test, and for rows alone: a recording therefore cannot make a logged row its
    // duplicate.
    if (!recording) above.insert(f.file);
    const auto sameDay = logged.find(day);
    // The first rule that holds gives the mark, so being in the log outranks the rest. sameAs may
    // still be set on a run marked InLog.
    f.duplicate = sameDay != logged.end() && AlreadyLogged(sameDay->second, f.run) ? Duplicate::InLog
                  : f.sameAs >= 0                                                 ? Duplicate::SameRecording
                  : repeatsAbove                                                  ? Duplicate::EarlierInImport
                  : repeatsBelow                                                  ? Duplicate::LaterInImport
                                                                                  : Duplicate::None;
    f.outsidePickYears = !kYearPicks.holds(f.run.year);
    // What a recording says of its sport and speed tells a ride from a run; a
    // logged run is the user's word, however fast it was typed.
    const SportKind sport = recording ? KindOfSport(f.sport) : SportKind::Run;
    f.notARun = sport == SportKind::Other;
    // Speed is asked about just when the sport is unknown. 5.0 miles in 15 minutes is about 32
    // km/h and is flagged; the same run recorded as "running" is not.
    f.fasterThanARunner =
        sport == SportKind::Unknown && RunSeconds(f.run) > kFastestRunSeconds && KilometersPerHour(f.run) > kFastestRunKmh;
    f.leftRunning = recording && (TooLongForARun(f.run) || TooSlowForARun(f.run));
    // A comment that was changed or shortened earns a note but does not untick the run.
    f.checked = f.duplicate == Duplicate::None && !f.outsidePickYears && !f.notARun && !f.fasterThanARunner &&
                !f.leftRunning && !f.clockNotSet;
  }
}

// The month is stored with a trailing blank, trimmed here so that exactly one stands before the
// day; the range from tab to carriage return covers the other white space.
std::string FoundDateText(const RunRecord& run) {
  std::string_view month = run.month;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!month.empty() && blank(month.front())) month.remove_prefix(1);
  while (!month.empty() && blank(month.back())) month.remove_suffix(1);
  return std::string(month) + ' ' + std::to_string(run.day) + ", " + std::to_string(run.year);
}

namespace {

// to_chars ignores the locale, so the decimal sign is a point everywhere.
std::string OneDecimal(double value) {
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1).ptr;
  return std::string(digits, end);
}

// Under the slowest a run goes, never rounded up to it: 1.49 mph, not 1.5.
std::string SlowSpeedText(double mph) {
  // One decimal will do while it still reads as under the limit: 1.44 is written "1.4". 1.49 would
  // read "1.5", so it goes on to two decimals.
  if (std::round(mph * 10) / 10 < kSlowestMph) return OneDecimal(mph);
  char digits[32];
  // Cut off, not rounded: 1.499 gives "1.49", where rounding would write "1.50" and contradict the
  // note.
  auto end = std::to_chars(digits, digits + sizeof digits, std::floor(mph * 100) / 100, std::chars_format::fixed, 2).ptr;
  return std::string(digits, end);
}

}  // namespace

// The duplicate marks exclude one another, so at most one of the first four notes appears; the
// others add up in this fixed order.
std::string FoundNote(const FoundRun& found, std::string_view keptIn) {
  std::vector<std::string> notes;
  if (found.duplicate == Duplicate::InLog) notes.push_back("already in the log");
  if (found.duplicate == Duplicate::EarlierInImport) notes.push_back("the same as a run above");
  if (found.duplicate == Duplicate::LaterInImport) notes.push_back("the same as a run below");
  if (found.duplicate == Duplicate::SameRecording) notes.push_back("the same run as " + std::string(keptIn));
  if (found.notARun) notes.push_back(found.sport + ", not a run");
  if (found.fasterThanARunner) notes.push_back("faster than a runner: " + OneDecimal(KilometersPerHour(found.run)) + " km/h");
  if (found.leftRunning) {
    const std::string time = ClockText(RunSeconds(found.run));
    // Length is tested first: a recording both too long and too slow is described by its time
    // alone.
    notes.push_back(TooLongForARun(found.run)
                        ? time + " long: a recording left running?"
                        : SlowSpeedText(MilesPerHour(found.run)) + " mph for " + time + ": a recording left running?");
  }
  if (found.clockNotSet) notes.push_back("the watch's clock was not set");
  if (found.outsidePickYears)
    notes.push_back("dated " + FoundDateText(found.run) + ", outside " + std::to_string(kYearPicks.first) + " to " +
                    std::to_string(kYearPicks.last));
  if (found.commentChanged) notes.push_back("some characters became \"?\"");
  if (found.commentShortened) notes.push_back("comment shortened to " + std::to_string(kMaxCommentChars) + " characters");
  std::string joined;
  for (const std::string& note : notes) joined += (joined.empty() ? "" : "; ") + note;
  return joined;
}

}  // namespace stw
