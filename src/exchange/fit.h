#pragma once
// FIT activity files, decoded after the published protocol: the file header,
// definition and data messages, compressed-timestamp headers, both byte orders,
// the file's CRC. Developer fields are skipped by their size, and fields of
// messages this program does not read are decoded but not kept. On top of the
// decoder, the sessions and records of an activity as plain numbers; the
// readers above turn them into runs. Qt-free.
//
// A file is decoded as far as its messages are whole: a CRC that fails, a
// file cut off mid-message, or bytes that cannot be a message end the
// decoding with a note, and what came before still counts.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

// A FIT date_time counts seconds from 1989-12-31T00:00:00Z.
constexpr long long kFitEpochUnixSeconds = 631065600;

// The base types, by the number in the low five bits of a field definition's base type.
enum class FitType : std::uint8_t {
  Enum = 0, Sint8, Uint8, Sint16, Uint16, Sint32, Uint32, String, Float32, Float64,
  Uint8z, Uint16z, Uint32z, Byte, Sint64, Uint64, Uint64z,
};

// One field of a data message, as its definition describes it; bytes point
// into the file and live as long as it does.
struct FitField {
  std::uint8_t number = 0;
  FitType type = FitType::Byte;
  bool bigEndian = false;
  std::string_view bytes;

  // Elements of an array field: one for most fields, and for a string.
  std::size_t count() const;
  // Element i of a numeric field; nothing when it holds its type's invalid
  // value, is not numeric, or is beyond the field.
  std::optional<double> asNumber(std::size_t i = 0) const;
  // A string field's text up to its terminating zero; nothing when empty or not a string.
  std::optional<std::string_view> asText() const;
};

// A field whose size is not a whole number of its base type's elements, or
// whose base type is unknown, is read as bytes and left out of fields.
struct FitMessage {
  std::uint16_t global = 0;
  // Its timestamp (field 253), or the one its compressed header gives.
  std::optional<std::uint32_t> timestamp;
  std::span<const FitField> fields;

  // The field numbered number, or null.
  const FitField* find(std::uint8_t number) const;
};

struct FitDecoded {
  std::string error;               // set when the bytes are not a FIT file at all
  std::vector<std::string> notes;  // what was wrong, decoding stopping there; capped by kind (notecap.h)
  long long messages = 0;          // data messages decoded
  bool cancelled = false;          // cancelled said so, and the decoding stopped there
};

// The decoding asks whether to stop this often, in bytes of the file.
constexpr std::size_t kFitCancelCheckBytes = 256 * 1024;

// Calls onMessage for each whole data message in file order. Chained files
// (one after another's CRC) are decoded in turn. cancelled, when given, is
// asked at the start and after each kFitCancelCheckBytes decoded.
FitDecoded DecodeFit(std::string_view file, const std::function<void(const FitMessage&)>& onMessage,
                     const std::function<bool()>& cancelled = {});

// The CRC-16 of the protocol, continued from crc over bytes.
std::uint16_t FitCrc(std::uint16_t crc, std::string_view bytes);

// Whether head begins as a FIT file does: a 12- or 14-byte header with ".FIT" at offset 8.
bool BeginsWithFitHeader(std::string_view head);

// Message and field numbers of the profile that a run needs.
namespace fitmsg {
constexpr std::uint16_t kFileId = 0, kSport = 12, kSession = 18, kLap = 19, kRecord = 20, kEvent = 21,
                        kActivity = 34;
constexpr std::uint8_t kTimestamp = 253;
constexpr std::uint8_t kFileIdTimeCreated = 4;
constexpr std::uint8_t kSportSport = 0, kSportSubSport = 1;
constexpr std::uint8_t kLapSport = 25, kLapSubSport = 39;
constexpr std::uint8_t kEventEvent = 0;
constexpr double kFrontGearChange = 42, kRearGearChange = 43;
constexpr std::uint8_t kSessionStartTime = 2, kSessionSport = 5, kSessionSubSport = 6,
                       kSessionElapsedTime = 7, kSessionTimerTime = 8, kSessionDistance = 9;
constexpr std::uint8_t kRecordDistance = 5;
}  // namespace fitmsg

// A date_time below this counts seconds from the device's power-on, as a
// watch whose clock was never set writes them: no date at all.
constexpr std::uint32_t kFitFirstDate = 0x10000000;

// A sport and sub sport as the profile numbers them.
struct FitSport {
  std::optional<std::uint8_t> sport, subSport;
};

// The sport of a file without sessions, gathered from its messages: its sport
// message, else its first lap that names one, else cycling when it holds gear
// changes, which only a bike makes. Of these, "generic" gives way to the next
// that names a sport.
class FitFileSport {
 public:
  void take(const FitMessage& message);
  FitSport sport() const;

 private:
  std::optional<FitSport> message_, lap_;
  bool gearChanges_ = false;
};

struct FitSession {
  std::optional<std::uint32_t> startTime;  // FIT date_time
  std::optional<double> timerSeconds;      // total_timer_time: the time the watch shows
  std::optional<double> elapsedSeconds;    // total_elapsed_time: pauses included
  std::optional<double> meters;            // total_distance
  std::optional<std::uint8_t> sport;
  std::optional<std::uint8_t> subSport;
  std::optional<std::uint32_t> timestamp;  // when it ended
  // Of a session with a start time and neither time above: from its earliest
  // to its latest record at or after its start and before the next session's
  // start; nothing when fewer than two distinct times fall there.
  std::optional<double> recordSeconds;
};

// Twice the runs the log holds: no activity comes near it, and a file of a
// million sessions costs no more than this many.
constexpr std::size_t kMostFitSessions = 10000;

struct FitActivity {
  std::string error;  // not a FIT file
  std::vector<std::string> notes;
  std::vector<FitSession> sessions;  // the first kMostFitSessions
  long long sessionsLeftOut = 0;     // after those
  bool cancelled = false;            // the reading stopped before its end
  long long records = 0;
  // The earliest and latest times of the records, and the last distance a record gave.
  std::optional<std::uint32_t> firstRecordTime, lastRecordTime;
  std::optional<double> recordMeters;
  FitSport fileSport;                       // what the file says beside its sessions (FitFileSport)
  std::optional<std::uint32_t> timeCreated;  // its file_id's, FIT date_time
};

FitActivity ReadFitActivity(std::string_view file, const std::function<bool()>& cancelled = {});

// The sport as words ("running", "cycling", "stand-up paddleboarding"), a sub
// sport of running's in brackets ("running (trail)", "fitness equipment
// (treadmill)"); "sport 50" for a number the profile gives no sport; empty
// when the file does not say.
std::string FitSportText(std::optional<std::uint8_t> sport, std::optional<std::uint8_t> subSport);

}  // namespace stw
