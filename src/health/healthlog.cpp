/*
 * Converts between the text of the health log, the slots of the health table and the texts shown
 * in the window's panels. Parsing and formatting are counterparts: both keep the readings packed
 * from slot 1, with the caller holding the count. A new reading passes through ReadHealthPanels,
 * which checks it, and then AppendHealthReading, which stores it. None of these functions opens a
 * file.
 */
#include "health/healthlog.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/record_line.h"

namespace stw {

// One element more than the capacity, because slots count from 1 and slot 5000 must be a valid
// index.
HealthTable::HealthTable()
    : healthMonth(kMaxReadings + 1), healthDay(kMaxReadings + 1), healthYear(kMaxReadings + 1),
      healthWeight(kMaxReadings + 1), healthPulse(kMaxReadings + 1) {}

namespace {

const std::vector<FieldKind> kHealthFields = {FieldKind::Text, FieldKind::Number, FieldKind::Number,
                                              FieldKind::Number, FieldKind::Number};

}  // namespace

HealthLoad ParseHealthLog(std::string_view bytes, HealthTable& t) {
  HealthLoad load;
  bytes = WithoutByteOrderMark(bytes);
  std::vector<std::string_view> f;
  for (const RawLine& line : SplitLines(bytes)) {
    if (IsBlankLine(line.text)) continue;
    int slot = load.count + 1;
    // The order of the tests matters: f is looked at only once the line has split into its five
    // fields.
    bool ok = line.text.find('\0') == std::string_view::npos && SplitRecordLine(line.text, kHealthFields, f) &&
              !f[0].empty() && IsStorableText(f[0]);
    std::int16_t day = 0, year = 0, weight = 0, pulse = 0;
    ok = ok && ReadInt16Field(f[1], day) && ReadInt16Field(f[2], year) && ReadInt16Field(f[3], weight) && ReadInt16Field(f[4], pulse);
    // The slot is tested after the fields, so that a readable line past the capacity is told apart
    // from an unreadable one. Neither raises the count: a good, a bad and a good line fill slots 1
    // and 2.
    if (!ok || slot > kMaxReadings) {
      load.setAside.emplace_back(line.raw);
      if (ok) {
        load.lastBeyond = DateWords(f[0], day, year);
        // The old value is compared, so only the first surplus reading sets firstBeyond. With 5002
        // good lines, reading 5001 sets both dates and reading 5002 changes lastBeyond alone.
        if (load.beyondCapacity++ == 0) load.firstBeyond = load.lastBeyond;
      }
      continue;
    }
    t.healthMonth[slot] = std::string(f[0]);
    t.healthDay[slot] = day;
    t.healthYear[slot] = year;
    t.healthWeight[slot] = weight;
    t.healthPulse[slot] = pulse;
    load.count = slot;
  }
  return load;
}

std::string FormatHealthLog(const HealthTable& t, int count) {
  std::string bytes;
  for (int i = 1; i <= count && i <= kMaxReadings; ++i) {
    if (t.healthMonth[i].empty()) break;
    bytes += "\"" + t.healthMonth[i] + "\"," + PlainNumber(t.healthDay[i]) + "," + PlainNumber(t.healthYear[i]) +
             "," + PlainNumber(t.healthWeight[i]) + "," + PlainNumber(t.healthPulse[i]) + "\r\n";
  }
  return bytes;
}

bool AppendHealthReading(HealthTable& t, int& count, const HealthRecord& record) {
  // Checked before the increment below, so a refusal leaves count as it was and the highest slot
  // written is 5000.
  if (count < 0 || count >= kMaxReadings) return false;
  const auto slot = static_cast<std::size_t>(++count);
  t.healthMonth[slot] = record.month;
  t.healthDay[slot] = record.day;
  t.healthYear[slot] = record.year;
  t.healthWeight[slot] = record.weight;
  t.healthPulse[slot] = record.pulse;
  return true;
}

namespace {

std::string_view TrimmedText(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

HealthReading ReadHealthPanels(const HealthPanelTexts& panels) {
  HealthReading reading;
  // An empty month and an absent one differ: empty returns here with neither record nor problem,
  // while absent goes on to be refused below, after the numbers.
  if (panels.month && panels.month->empty()) return reading;
  HealthRecord record;
  // The entries hold references, so assigning f.value writes straight into record, though the loop
  // variable is const.
  const struct {
    const std::string& text;
    const char* what;
    std::int16_t& value;
  } fields[] = {{panels.day, "day", record.day},
                {panels.year, "year", record.year},
                {panels.weight, "weight", record.weight},
                {panels.pulse, "pulse", record.pulse}};
  for (const auto& f : fields) {
    std::optional<std::int16_t> value = ToInt16(LeadingNumber(f.text));
    if (!value) {
      reading.problem = ReadingProblem::NumberTooLarge;
      reading.message = std::string("The ") + f.what + " shown (" + std::string(TrimmedText(f.text)) +
                        ") cannot be kept in the health log: it must lie between -32768 and 32767. The reading was "
                        "not saved.";
      return reading;
    }
    f.value = *value;
  }
  if (!panels.month || !IsStorableText(*panels.month)) {
    reading.problem = ReadingProblem::MonthNotStorable;
    reading.message = "The month shown cannot be written to Health.dat. The reading was not saved.";
    return reading;
  }
  record.month = *panels.month;
  reading.record = std::move(record);
  return reading;
}

}  // namespace stw
