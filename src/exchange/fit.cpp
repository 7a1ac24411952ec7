/*
 * Decodes FIT files and draws from them what an import needs. DecodeFit goes through the files
 * chained in the bytes, checks header and CRC, and has one Decoder walk each file's data:
 * definition messages fill one of 16 local types, and data messages are cut up by the definition
 * their local type holds. Each data message goes to a callback, its fields pointing into the
 * file's bytes. ReadFitActivity gathers sessions and record times that way, and decodes a second
 * time only when a session has a start but no duration.
 */
#include "exchange/fit.h"

#include "exchange/notecap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>

namespace stw {

namespace {

constexpr std::size_t kTypes = 17;
// The bytes in one element of each type, indexed by FitType's value, which is also the low five
// bits of a field's base type. define() checks the index against kTypes before a type gets this
// far.
constexpr std::array<std::uint8_t, kTypes> kTypeSize = {1, 1, 1, 2, 2, 4, 4, 1, 4, 8, 1, 2, 4, 1, 8, 8, 8};

std::size_t SizeOf(FitType type) { return kTypeSize[static_cast<std::size_t>(type)]; }

// Takes the bytes from the most significant down: 34 12 (hex) in little-endian order gives 0x12,
// then 0x1234. The caller sees to it that size bytes are there.
std::uint64_t Unsigned(const char* p, std::size_t size, bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    auto byte = static_cast<unsigned char>(p[bigEndian ? i : size - 1 - i]);
    value = value << 8 | byte;
  }
  return value;
}

std::uint32_t Le(std::string_view bytes, std::size_t at, std::size_t size) {
  return static_cast<std::uint32_t>(Unsigned(bytes.data() + at, size, false));
}

// The value every bit of which is set, in an element of size bytes.
std::uint64_t AllOnes(std::size_t size) { return size == 8 ? ~0ull : (1ull << (8 * size)) - 1; }

// Flips the sign bit and subtracts its weight. In one byte, 0xFF becomes 0x7F, and 127 - 128 is
// -1; 0x05 becomes 0x85, and 133 - 128 is 5.
std::int64_t SignExtended(std::uint64_t raw, std::size_t size) {
  if (size == 8) return static_cast<std::int64_t>(raw);
  std::uint64_t sign = 1ull << (8 * size - 1);
  return static_cast<std::int64_t>((raw ^ sign)) - static_cast<std::int64_t>(sign);
}

// Eight tables, so that the CRC takes eight bytes a step (a 2 MB file is checked whole).
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;
// Table 0 is the usual one for a byte at a time. Table k holds what a byte has become after k more
// zero bytes, so that FitCrc can look up eight bytes apart and XOR the results.
constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (unsigned i = 0; i < 256; ++i) {
    std::uint16_t crc = static_cast<std::uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    tables[0][i] = crc;
  }
  for (unsigned i = 0; i < 256; ++i)
    for (std::size_t k = 1; k < 8; ++k)
      tables[k][i] = static_cast<std::uint16_t>(tables[k - 1][i] >> 8 ^ tables[0][tables[k - 1][i] & 0xFF]);
  return tables;
}
constexpr CrcTables kCrc = MakeCrcTables();

struct FieldDefinition {
  std::uint8_t number;
  std::uint8_t size;
  std::uint8_t baseType;
};

// What a local type currently means. values and places run in step, one entry for each field kept,
// while bytes also counts the fields not kept, as they still take room in each data message.
struct Definition {
  bool defined = false;
  bool bigEndian = false;
  std::uint16_t global = 0;
  std::size_t bytes = 0;  // of a data message, its header byte left out
  // The fields kept, their bytes pointed afresh at each data message, and where those begin.
  std::vector<FitField> values;
  std::vector<std::pair<std::size_t, std::size_t>> places;  // offset and size
  std::optional<std::size_t> timestamp;  // which of values is the timestamp
};

// One Decoder serves the whole chain of files, so the cap on notes and the spacing of the cancel
// checks run across them. It holds the callbacks and the result by reference, so they have to
// outlive it.
class Decoder {
 public:
  Decoder(const std::function<void(const FitMessage&)>& onMessage, const std::function<bool()>& cancelled,
          FitDecoded& out)
      : onMessage_(onMessage), cancelled_(cancelled), out_(out) {}

  // Whether to stop at this byte of the file: asked once a piece.
  bool stopsAt(std::size_t fileOffset) {
    // nextCheck_ starts at 0, so the first call asks at once. Without a cancel function decoding
    // never stops here.
    if (!cancelled_ || fileOffset < nextCheck_) return false;
    nextCheck_ = fileOffset + kFitCancelCheckBytes;
    out_.cancelled = cancelled_();
    return out_.cancelled;
  }

  // Decodes the records of one file's data; false when they end in a message
  // that cannot be read, which has been noted.
  bool records(std::string_view data, std::size_t offset, bool cutOff);

  // A note on the file, kept while its kind has had fewer than kNotesOfAKind.
  void note(std::string_view kind, const std::string& text) {
    if (cap_.keep(kind, out_.notes.size())) out_.notes.push_back(text);
  }
  // The notes, what each kind left out told.
  void tell() { out_.notes = cap_.told(out_.notes, [](std::string text) { return text; }); }

 private:
  enum class Read { Whole, Short };
  Read define(std::string_view data, std::size_t& at, unsigned local, bool developer);
  void emit(Definition& definition, std::string_view bytes, std::optional<std::uint32_t> compressedTime);
  void stop(const std::string& text) { note("stop", text); }

  const std::function<void(const FitMessage&)>& onMessage_;
  const std::function<bool()>& cancelled_;
  std::size_t nextCheck_ = 0;
  FitDecoded& out_;
  NoteCap cap_;
  std::array<Definition, 16> local_;
  std::optional<std::uint32_t> lastTime_;
  std::size_t offset_ = 0;  // of the data in the file, for the notes
};

bool Decoder::records(std::string_view data, std::size_t offset, bool cutOff) {
  offset_ = offset;
  std::size_t at = 0;
  auto shortOf = [&](std::size_t start) {
    // A file cut off has said so already.
    if (!cutOff)
      stop("The message at byte " + GroupedCount(static_cast<long long>(offset + start)) +
           " runs past the end of the file's data: it was read up to there.");
    return false;
  };
  while (at < data.size()) {
    if (stopsAt(offset + at)) return false;
    // Kept because at has moved on by the time a message turns out short, and the note names the
    // byte where the message began.
    const std::size_t start = at;
    const auto header = static_cast<unsigned char>(data[at++]);
    std::optional<std::uint32_t> compressedTime;
    unsigned local;
    // The top bit marks a compressed header: two bits of local type, so only types 0 to 3, and
    // five bits of time.
    if (header & 0x80) {
      local = header >> 5 & 0x3;
      if (lastTime_) {
        // The low five bits of the time are given; a smaller offset has rolled over.
        std::uint32_t offsetSeconds = header & 0x1F;
        // With a last time of 1000, whose low five bits are 8, the base is 992: an offset of 10
        // gives 1002, and one of 3 gives 995, which has rolled over and becomes 1027. The result
        // is the last time for the next message.
        std::uint32_t time = (*lastTime_ & ~0x1Fu) + offsetSeconds;
        if (offsetSeconds < (*lastTime_ & 0x1Fu)) time += 0x20;
        compressedTime = time;
        lastTime_ = time;
      }
    } else {
      local = header & 0x0F;
      // Bit 6 marks a definition, and bit 5 says that developer fields follow its own. A
      // definition emits nothing.
      if (header & 0x40) {
        if (define(data, at, local, header & 0x20) == Read::Short) return shortOf(start);
        continue;
      }
    }
    Definition& definition = local_[local];
    if (!definition.defined) {
      stop("The message at byte " + GroupedCount(static_cast<long long>(offset + start)) + " is of local type " + std::to_string(local) +
           ", which no definition before it gave: the file was read up to there.");
      return false;
    }
    if (data.size() - at < definition.bytes) return shortOf(start);
    emit(definition, data.substr(at, definition.bytes), compressedTime);
    at += definition.bytes;
  }
  return true;
}

Decoder::Read Decoder::define(std::string_view data, std::size_t& at, unsigned local, bool developer) {
  if (data.size() - at < 5) return Read::Short;
  Definition& definition = local_[local];
  // The slot counts as undefined until the new definition has been read to its end, so a half-read
  // one is never used to cut up data.
  definition.defined = false;
  // The protocol names 0 and 1; writers that set other bits mean big-endian,
  // and the protocol's own decoder reads them so.
  definition.bigEndian = data[at + 1] != 0;
  definition.global = static_cast<std::uint16_t>(Unsigned(data.data() + at + 2, 2, definition.bigEndian));
  const std::size_t count = static_cast<unsigned char>(data[at + 4]);
  at += 5;
  // Three bytes for each field, and one more for the count of developer fields when there are any.
  if (data.size() - at < 3 * count + (developer ? 1 : 0)) return Read::Short;
  definition.values.clear();
  definition.places.clear();
  definition.timestamp.reset();
  definition.bytes = 0;
  for (std::size_t i = 0; i < count; ++i, at += 3) {
    const FieldDefinition field{static_cast<std::uint8_t>(data[at]), static_cast<std::uint8_t>(data[at + 1]),
                                static_cast<std::uint8_t>(data[at + 2])};
    const unsigned type = field.baseType & 0x1F;
    // A field of unknown type, of no size, or of a size that is not a whole number of elements is
    // not kept: a four-byte type with a size of 6, say. Its size is still added below, or the
    // offsets of the fields after it would be wrong.
    if (type < kTypes && field.size != 0 && field.size % kTypeSize[type] == 0) {
      // The index is taken before the push, so it is that of the field about to be added.
      if (field.number == fitmsg::kTimestamp) definition.timestamp = definition.values.size();
      definition.values.push_back({field.number, static_cast<FitType>(type), definition.bigEndian, {}});
      definition.places.emplace_back(definition.bytes, field.size);
    }
    definition.bytes += field.size;
  }
  if (developer) {
    const std::size_t developerCount = static_cast<unsigned char>(data[at++]);
    if (data.size() - at < 3 * developerCount) return Read::Short;
    // Developer fields are not decoded. The second of their three bytes is the size, which has to
    // be counted for the next message to be found.
    for (std::size_t i = 0; i < developerCount; ++i, at += 3) definition.bytes += static_cast<unsigned char>(data[at + 1]);
  }
  definition.defined = true;
  return Read::Whole;
}

void Decoder::emit(Definition& definition, std::string_view bytes, std::optional<std::uint32_t> compressedTime) {
  FitMessage message;
  message.global = definition.global;
  // The compressed time stands unless the message has a usable timestamp field of its own, which
  // replaces it below.
  message.timestamp = compressedTime;
  for (std::size_t i = 0; i < definition.values.size(); ++i)
    definition.values[i].bytes = bytes.substr(definition.places[i].first, definition.places[i].second);
  if (definition.timestamp) {
    std::optional<double> time = definition.values[*definition.timestamp].asNumber();
    // Tested before the cast, because converting a double outside the range of the integer is
    // undefined. A NaN fails the first comparison.
    if (time && *time >= 0 && *time <= 0xFFFFFFFFu && *time == std::floor(*time)) {
      message.timestamp = static_cast<std::uint32_t>(*time);
      lastTime_ = message.timestamp;
    }
  }
  message.fields = definition.values;
  ++out_.messages;
  onMessage_(message);
}

// The number as an integer, or nothing when it is negative, too large, a NaN or has a fraction:
// 12.0 gives 12, while 12.5 and -1 give nothing.
std::optional<std::uint32_t> Whole32(std::optional<double> value) {
  if (!value || !(*value >= 0 && *value <= 0xFFFFFFFFu) || *value != std::floor(*value)) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint8_t> Whole8(std::optional<double> value) {
  std::optional<std::uint32_t> whole = Whole32(value);
  if (!whole || *whole > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(*whole);
}

// Divides the stored number by its units in one: a timer time of 360000 with scale 1000 is 360
// seconds. An infinite or NaN float counts as not given.
std::optional<double> Scaled(const FitMessage& message, std::uint8_t number, double scale) {
  const FitField* field = message.find(number);
  std::optional<double> value = field ? field->asNumber() : std::nullopt;
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return *value / scale;
}

std::optional<double> Number(const FitMessage& message, std::uint8_t number) {
  const FitField* field = message.find(number);
  return field ? field->asNumber() : std::nullopt;
}

}  // namespace

std::size_t FitField::count() const { return type == FitType::String ? 1 : bytes.size() / SizeOf(type); }

std::optional<double> FitField::asNumber(std::size_t i) const {
  const std::size_t size = SizeOf(type);
  if (type == FitType::String || i >= count()) return std::nullopt;
  const std::uint64_t raw = Unsigned(bytes.data() + i * size, size, bigEndian);
  // Each type sets one raw value aside for "not given", tested on the bits before any conversion:
  // the largest positive value for signed types (0x7FFF in two bytes), zero for the z types, and
  // all bits set for the others. Floats may still come out as another NaN or infinite, so callers
  // that need a finite number have to test for it.
  switch (type) {
    case FitType::Sint8:
    case FitType::Sint16:
    case FitType::Sint32:
    case FitType::Sint64:
      if (raw == AllOnes(size) >> 1) return std::nullopt;
      return static_cast<double>(SignExtended(raw, size));
    case FitType::Uint8z:
    case FitType::Uint16z:
    case FitType::Uint32z:
    case FitType::Uint64z:
      if (raw == 0) return std::nullopt;
      return static_cast<double>(raw);
    case FitType::Float32:
      if (raw == AllOnes(size)) return std::nullopt;
      return std::bit_cast<float>(static_cast<std::uint32_t>(raw));
    case FitType::Float64:
      if (raw == AllOnes(size)) return std::nullopt;
      return std::bit_cast<double>(raw);
    default:  // enum, uint8, uint16, uint32, uint64, byte
      if (raw == AllOnes(size)) return std::nullopt;
      return static_cast<double>(raw);
  }
}

std::optional<std::string_view> FitField::asText() const {
  if (type != FitType::String) return std::nullopt;
  // Text ends at its first zero byte; without one, find gives npos and the whole field is taken.
  std::string_view text = bytes.substr(0, bytes.find('\0'));
  if (text.empty()) return std::nullopt;
  return text;
}

// The first field with the number wins. The pointer is into this message and lasts no longer than
// its fields.
const FitField* FitMessage::find(std::uint8_t number) const {
  for (const FitField& field : fields)
    if (field.number == number) return &field;
  return nullptr;
}

// Takes the CRC so far, 0 to begin with, so a long run of bytes can be summed in pieces.
std::uint16_t FitCrc(std::uint16_t crc, std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    // The old CRC has 16 bits, so it only mixes with the first two bytes. The first byte uses
    // table 7 because seven more follow it in the step, the last one table 0. The loop below takes
    // the up to seven bytes left over.
    crc = static_cast<std::uint16_t>(kCrc[7][(crc ^ p[0]) & 0xFF] ^ kCrc[6][(crc >> 8 ^ p[1]) & 0xFF] ^
                                     kCrc[5][p[2]] ^ kCrc[4][p[3]] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^
                                     kCrc[1][p[6]] ^ kCrc[0][p[7]]);
  }
  for (; n > 0; --n, ++p) crc = static_cast<std::uint16_t>(crc >> 8 ^ kCrc[0][(crc ^ *p) & 0xFF]);
  return crc;
}

bool BeginsWithFitHeader(std::string_view head) {
  if (head.size() < 12) return false;
  const auto size = static_cast<unsigned char>(head[0]);
  return (size == 12 || size == 14) && head.substr(8, 4) == ".FIT";
}

FitDecoded DecodeFit(std::string_view file, const std::function<void(const FitMessage&)>& onMessage,
                     const std::function<bool()>& cancelled) {
  FitDecoded out;
  Decoder decoder(onMessage, cancelled, out);
  std::size_t at = 0;
  // The first round runs even for an empty file, so that it ends in an error and not in an empty
  // result.
  for (int chained = 0; chained == 0 || at < file.size(); ++chained) {
    if (decoder.stopsAt(at)) break;
    std::string_view rest = file.substr(at);
    // BeginsWithFitHeader needs only 12 bytes, so the second test makes sure that a 14-byte header
    // is all there. Only the first file can fail the whole; unknown bytes after a good one earn
    // just a note.
    if (!BeginsWithFitHeader(rest) || rest.size() < static_cast<unsigned char>(rest[0])) {
      if (chained == 0) out.error = "It does not begin with the header of a FIT file.";
      else
        decoder.note("after", "The " + GroupedCount(static_cast<long long>(rest.size())) +
                                  " bytes after its end are not a FIT file and were passed over.");
      break;
    }
    const std::size_t headerSize = static_cast<unsigned char>(rest[0]);
    const std::size_t dataSize = Le(rest, 4, 4);
    if (headerSize == 14) {
      const std::uint16_t headerCrc = static_cast<std::uint16_t>(Le(rest, 12, 2));
      // A header CRC of zero is taken as not given, and a wrong one is noted without stopping the
      // read.
      if (headerCrc != 0 && headerCrc != FitCrc(0, rest.substr(0, 12)))
        decoder.note("header CRC", "The CRC of its header does not match the header.");
    }
    // The 2 is the CRC after the data. In a file of 900 bytes with a 14-byte header that promises
    // 1000 bytes of data, 886 are left where 1002 are needed: it is 116 short.
    const bool cutOff = rest.size() - headerSize < dataSize + 2;
    if (cutOff) {
      decoder.note("cut off", "The file is cut off: it ends " +
                                  GroupedCount(static_cast<long long>(dataSize + 2 - (rest.size() - headerSize))) +
                                  " bytes short of its length, and was read as far as its messages are whole.");
    } else if (FitCrc(0, rest.substr(0, headerSize + dataSize)) != Le(rest, headerSize + dataSize, 2)) {
      decoder.note("CRC", "Its CRC does not match its contents: it was read as far as its messages are whole, "
                          "and what it holds may be damaged.");
    }
    // In a file cut off, substr gives just the bytes there are. Nothing chained is read after a
    // file that is cut off or stopped early, since the next one's start could not be relied on.
    if (!decoder.records(rest.substr(headerSize, dataSize), at + headerSize, cutOff) || cutOff) break;
    at += headerSize + dataSize + 2;
  }
  // Has to come after the last note, as it rewrites the list with what the cap left out.
  decoder.tell();
  return out;
}

FitActivity ReadFitActivity(std::string_view file, const std::function<bool()>& cancelled) {
  FitActivity activity;
  bool spansWanted = false;
  FitFileSport fileSport;
  FitDecoded decoded = DecodeFit(file, [&](const FitMessage& message) {
    fileSport.take(message);
    if (message.global == fitmsg::kFileId) {
      if (!activity.timeCreated) activity.timeCreated = Whole32(Number(message, fitmsg::kFileIdTimeCreated));
    } else if (message.global == fitmsg::kSession) {
      // Sessions past the limit are only counted. The return leaves the callback, not the
      // decoding, so later records are still read.
      if (activity.sessions.size() == kMostFitSessions) {
        ++activity.sessionsLeftOut;
        return;
      }
      FitSession session;
      session.startTime = Whole32(Number(message, fitmsg::kSessionStartTime));
      session.timerSeconds = Scaled(message, fitmsg::kSessionTimerTime, 1000);
      session.elapsedSeconds = Scaled(message, fitmsg::kSessionElapsedTime, 1000);
      session.meters = Scaled(message, fitmsg::kSessionDistance, 100);
      session.sport = Whole8(Number(message, fitmsg::kSessionSport));
      session.subSport = Whole8(Number(message, fitmsg::kSessionSubSport));
      session.timestamp = message.timestamp;
      // One such session is enough for the second pass below.
      spansWanted = spansWanted || (session.startTime && !session.timerSeconds && !session.elapsedSeconds);
      activity.sessions.push_back(session);
    } else if (message.global == fitmsg::kRecord) {
      ++activity.records;
      if (message.timestamp) {
        // The least and greatest times, so records out of order do no harm. The distance below is
        // simply the last one given.
        activity.firstRecordTime = std::min(activity.firstRecordTime.value_or(*message.timestamp), *message.timestamp);
        activity.lastRecordTime = std::max(activity.lastRecordTime.value_or(*message.timestamp), *message.timestamp);
      }
      if (std::optional<double> meters = Scaled(message, fitmsg::kRecordDistance, 100)) activity.recordMeters = meters;
    }
  }, cancelled);
  activity.error = std::move(decoded.error);
  activity.notes = std::move(decoded.notes);
  activity.cancelled = decoded.cancelled;
  activity.fileSport = fileSport.sport();
  if (activity.cancelled || !spansWanted || !activity.firstRecordTime) return activity;

  // A session without a time of its own lasts as long as its records, from
  // its start up to the next start of a session. The starts sorted, a second
  // pass puts each record in its stretch: the work is the file's, not the
  // square of its sessions'.
  std::vector<std::uint32_t> starts;
  for (const FitSession& session : activity.sessions)
    if (session.startTime) starts.push_back(*session.startTime);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  // Each span starts out empty, its first above its last, so a stretch without records fails the
  // first < last test at the end.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> spans(starts.size(), {0xFFFFFFFFu, 0});
  activity.cancelled = DecodeFit(file, [&](const FitMessage& message) {
    if (message.global != fitmsg::kRecord || !message.timestamp) return;
    // Finds the first start later than the record; the stretch is the one before it. With starts
    // 100 and 500, a record at 499 falls in the first, one at 500 in the second, and one at 99 in
    // none.
    const auto after = std::upper_bound(starts.begin(), starts.end(), *message.timestamp);
    if (after == starts.begin()) return;
    auto& [first, last] = spans[static_cast<std::size_t>(after - starts.begin() - 1)];
    first = std::min(first, *message.timestamp);
    last = std::max(last, *message.timestamp);
  }, cancelled).cancelled;
  // The spans are only partly filled after a cancel, so no duration is taken from them.
  if (activity.cancelled) return activity;
  for (FitSession& session : activity.sessions) {
    if (!session.startTime || session.timerSeconds || session.elapsedSeconds) continue;
    // The start is among the sorted ones, so this finds it exactly. Sessions with the same start
    // share a stretch, as duplicates were erased.
    const auto at = std::lower_bound(starts.begin(), starts.end(), *session.startTime);
    const auto& [first, last] = spans[static_cast<std::size_t>(at - starts.begin())];
    // A single record, or several at one time, gives no duration.
    if (first < last) session.recordSeconds = static_cast<double>(last - first);
  }
  return activity;
}

namespace {

// By the profile's numbers; null where it gives none.
constexpr const char* kSports[] = {
    "generic", "running", "cycling", "transition", "fitness equipment", "swimming", "basketball", "soccer",
    "tennis", "American football", "training", "walking", "cross-country skiing", "alpine skiing",
    "snowboarding", "rowing", "mountaineering", "hiking", "multisport", "paddling", "flying", "e-biking",
    "motorcycling", "boating", "driving", "golf", "hang gliding", "horseback riding", "hunting", "fishing",
    "inline skating", "rock climbing", "sailing", "ice skating", "sky diving", "snowshoeing", "snowmobiling",
    "stand-up paddleboarding", "surfing", "wakeboarding", "water skiing", "kayaking", "rafting", "windsurfing",
    "kitesurfing", "tactical", "jumpmaster", "boxing", "floor climbing", "baseball", nullptr, nullptr, nullptr,
    "diving", nullptr, nullptr, "shooting", nullptr, "winter sport", "grinding", nullptr, nullptr, "HIIT",
    "video gaming", "racket", "wheelchair push walk", "wheelchair push run", "meditation", "para sport",
    "disc golf", "team sport", "cricket", "rugby", "hockey", "lacrosse", "volleyball", "water tubing",
    "wakesurfing", "water sport", "archery", "mixed martial arts", "motor sports", "snorkeling", "dance",
    "jump rope", "pool apnea", "mobility", "geocaching", "canoeing",
};
static_assert(std::size(kSports) == 89, "the profile's sports run to 88, canoeing");
constexpr std::uint8_t kRunning = 1, kCycling = 2;

// The sub sports that are running's; the others are not shown.
const char* RunningSubSport(std::uint8_t subSport) {
  switch (subSport) {
    case 1: return "treadmill";
    case 2: return "street";
    case 3: return "trail";
    case 4: return "track";
    case 45: return "indoor running";
    case 59: return "obstacle";
    case 67: return "ultra";
    default: return nullptr;
  }
}

// sport and subSport are field numbers here, not values, as each kind of message has its own.
FitSport SportOf(const FitMessage& message, std::uint8_t sport, std::uint8_t subSport) {
  return {Whole8(Number(message, sport)), Whole8(Number(message, subSport))};
}

bool NamesASport(const FitSport& s) { return s.sport && *s.sport != 0; }

// Keeps the first that names a sport, else the first that says generic.
void KeepFirst(std::optional<FitSport>& kept, const FitSport& s) {
  // After generic, running and cycling in turn, running is kept: it replaces generic, and cycling
  // comes too late. A message without a sport changes nothing.
  if (s.sport && (!kept || (!NamesASport(*kept) && NamesASport(s)))) kept = s;
}

}  // namespace

void FitFileSport::take(const FitMessage& message) {
  switch (message.global) {
    case fitmsg::kSport: KeepFirst(message_, SportOf(message, fitmsg::kSportSport, fitmsg::kSportSubSport)); break;
    case fitmsg::kLap: KeepFirst(lap_, SportOf(message, fitmsg::kLapSport, fitmsg::kLapSubSport)); break;
    case fitmsg::kEvent: {
      const std::optional<double> event = Number(message, fitmsg::kEventEvent);
      // An event that is not given is an empty optional, which equals neither number. Once set,
      // the flag stays set.
      gearChanges_ = gearChanges_ || event == fitmsg::kFrontGearChange || event == fitmsg::kRearGearChange;
      break;
    }
    default: break;
  }
}

FitSport FitFileSport::sport() const {
  std::optional<FitSport> sport;
  // The sport message goes before the lap, so the lap counts only where the former is missing or
  // says generic. Gear changes come last, and make it cycling only when neither names a sport.
  for (const std::optional<FitSport>& given : {message_, lap_})
    if (given) KeepFirst(sport, *given);
  if (gearChanges_) KeepFirst(sport, {kCycling, std::nullopt});
  return sport.value_or(FitSport{});
}

std::string FitSportText(std::optional<std::uint8_t> sport, std::optional<std::uint8_t> subSport) {
  if (!sport) return {};
  // A number past the table, or one with a null entry, is shown as it is: 50 gives "sport 50".
  if (*sport >= std::size(kSports) || !kSports[*sport]) return "sport " + std::to_string(*sport);
  std::string text = kSports[*sport];
  if (const char* sub = subSport ? RunningSubSport(*subSport) : nullptr) {
    std::string_view word = sub;
    // "running (indoor)", not "running (indoor running)".
    if (*sport == kRunning && word.ends_with(" running")) word.remove_suffix(8);
    text += " (" + std::string(word) + ")";
  }
  return text;
}

}  // namespace stw
