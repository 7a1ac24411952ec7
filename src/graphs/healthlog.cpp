/*
 * Turns the bytes of the health log into table slots and back. The parser takes a line whole or
 * sets it aside, and fills slots from 1 without gaps. Slots past the returned count keep what they
 * held before, so a reader of the table needs that count.
 */
#include "graphs/healthlog.h"

#include "platform/calendar.h"
#include "platform/classic_text.h"
#include "platform/record_line.h"

namespace stw {

HealthTable::HealthTable()
    : HealthMonth(kMaxReadings + 1), HealthDay(kMaxReadings + 1), HealthYear(kMaxReadings + 1),
      HealthWeight(kMaxReadings + 1), HealthPulse(kMaxReadings + 1) {}

namespace {

// The columns in file order; FormatHealthLog writes the same order and must stay in step.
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
    bool ok = line.text.find('\0') == std::string_view::npos && SplitRecordLine(line.text, kHealthFields, f) &&
              !f[0].empty() && IsStorableText(f[0]);
    std::int16_t day = 0, year = 0, weight = 0, pulse = 0;
    // f is read only after a successful split, as && stops at the first failure. The table is
    // written once all fields have converted, so a bad line leaves no half-filled slot.
    ok = ok && ReadInt16Field(f[1], day) && ReadInt16Field(f[2], year) && ReadInt16Field(f[3], weight) && ReadInt16Field(f[4], pulse);
    if (!ok || slot > kMaxReadings) {
      load.setAside.emplace_back(line.raw);
      if (ok) {
        // With 5002 good lines, beyondCapacity ends at 2, firstBeyond is the 5001st date and
        // lastBeyond the 5002nd.
        load.lastBeyond = DateWords(f[0], day, year);
        if (load.beyondCapacity++ == 0) load.firstBeyond = load.lastBeyond;
      }
      continue;
    }
    t.HealthMonth[slot] = std::string(f[0]);
    t.HealthDay[slot] = day;
    t.HealthYear[slot] = year;
    t.HealthWeight[slot] = weight;
    t.HealthPulse[slot] = pulse;
    load.count = slot;
  }
  return load;
}

std::string FormatHealthLog(const HealthTable& t, int count) {
  std::string bytes;
  for (int i = 1; i <= count && i <= kMaxReadings; ++i) {
    if (t.HealthMonth[i].empty()) break;
    bytes += "\"" + t.HealthMonth[i] + "\"," + PlainNumber(t.HealthDay[i]) + "," + PlainNumber(t.HealthYear[i]) +
             "," + PlainNumber(t.HealthWeight[i]) + "," + PlainNumber(t.HealthPulse[i]) + "\r\n";
  }
  return bytes;
}

}  // namespace stw
