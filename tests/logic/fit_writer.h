#pragma once
// A small FIT writer for the tests, the benchmark and the fuzz seeds, written
// from the protocol and sharing nothing with the decoder: definitions and data
// messages in either byte order, compressed-timestamp headers, developer
// fields, and the file around them with its header and CRC.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stw::test {

// Base types as a field definition writes them (the endian bit set on the multi-byte ones).
namespace fitbase {
constexpr std::uint8_t kEnum = 0x00, kSint8 = 0x01, kUint8 = 0x02, kSint16 = 0x83, kUint16 = 0x84, kSint32 = 0x85,
                       kUint32 = 0x86, kString = 0x07, kFloat32 = 0x88, kFloat64 = 0x89, kUint8z = 0x0A,
                       kUint16z = 0x8B, kUint32z = 0x8C, kByte = 0x0D, kSint64 = 0x8E, kUint64 = 0x8F,
                       kUint64z = 0x90;
}  // namespace fitbase

inline std::size_t FitBaseSize(std::uint8_t baseType) {
  switch (baseType & 0x1F) {
    case 3: case 4: case 11: return 2;
    case 5: case 6: case 8: case 12: return 4;
    case 9: case 14: case 15: case 16: return 8;
    default: return 1;
  }
}

// CRC-16 with the reflected polynomial 0xA001, bit by bit.
inline std::uint16_t WriterCrc(const std::string& bytes) {
  std::uint16_t crc = 0;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

struct FitFieldDef {
  std::uint8_t number;
  std::uint8_t size;
  std::uint8_t baseType;  // for a developer field, its developer data index
};

// A field's value: its elements as raw bits, or, for strings, bytes and
// fields of odd sizes, the bytes themselves (padded with zeros to the size).
struct FitValue {
  std::vector<std::uint64_t> elements;
  std::string bytes;
  FitValue(std::uint64_t bits) : elements{bits} {}  // a number stands for its value
  FitValue(std::vector<std::uint64_t> all) : elements(std::move(all)) {}
  static FitValue ofBytes(std::string bytes) {
    FitValue value(std::vector<std::uint64_t>{});
    value.bytes = std::move(bytes);
    return value;
  }
};

class FitWriter {
 public:
  FitWriter& define(int local, std::uint16_t global, std::vector<FitFieldDef> fields, bool bigEndian = false,
                    std::vector<FitFieldDef> developer = {}) {
    data_ += static_cast<char>(0x40 | (developer.empty() ? 0 : 0x20) | local);
    data_ += '\0';
    data_ += static_cast<char>(bigEndian ? 1 : 0);
    put(global, 2, bigEndian);
    data_ += static_cast<char>(fields.size());
    for (const FitFieldDef& f : fields) data_ += {static_cast<char>(f.number), static_cast<char>(f.size), static_cast<char>(f.baseType)};
    if (!developer.empty()) {
      data_ += static_cast<char>(developer.size());
      for (const FitFieldDef& f : developer)
        data_ += {static_cast<char>(f.number), static_cast<char>(f.size), static_cast<char>(f.baseType)};
    }
    local_[local] = {fields, bigEndian};
    return *this;
  }

  // A data message with a normal header; developerBytes follow the fields.
  FitWriter& data(int local, const std::vector<FitValue>& values, const std::string& developerBytes = "") {
    data_ += static_cast<char>(local);
    return fields(local, values, developerBytes);
  }

  // A data message whose header carries the low five bits of its time.
  FitWriter& compressed(int local, int timeOffset, const std::vector<FitValue>& values) {
    data_ += static_cast<char>(0x80 | local << 5 | timeOffset);
    return fields(local, values, "");
  }

  FitWriter& raw(const std::string& bytes) {
    data_ += bytes;
    return *this;
  }

  // The whole file: header (12 bytes, or 14 with its CRC, or headerCrc in its
  // place), the messages, the file's CRC.
  std::string file(int headerSize = 14, std::optional<std::uint16_t> headerCrc = std::nullopt) const {
    std::string file;
    file += static_cast<char>(headerSize);
    file += '\x20';  // protocol 2.0
    file += {static_cast<char>(2132 & 0xFF), static_cast<char>(2132 >> 8)};
    for (int i = 0; i < 4; ++i) file += static_cast<char>(data_.size() >> (8 * i) & 0xFF);
    file += ".FIT";
    if (headerSize == 14) {
      std::uint16_t crc = headerCrc.value_or(WriterCrc(file));
      file += {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
    }
    file += data_;
    std::uint16_t crc = WriterCrc(file);
    file += {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
    return file;
  }

 private:
  struct Local {
    std::vector<FitFieldDef> fields;
    bool bigEndian = false;
  };

  void put(std::uint64_t bits, std::size_t size, bool bigEndian) {
    for (std::size_t i = 0; i < size; ++i) {
      std::size_t shift = 8 * (bigEndian ? size - 1 - i : i);
      data_ += static_cast<char>(bits >> shift & 0xFF);
    }
  }

  FitWriter& fields(int local, const std::vector<FitValue>& values, const std::string& developerBytes) {
    const Local& def = local_.at(local);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
      const FitFieldDef& f = def.fields[i];
      const FitValue& value = values.at(i);
      if (value.elements.empty()) {
        std::string bytes = value.bytes;
        bytes.resize(f.size, '\0');
        data_ += bytes;
        continue;
      }
      const std::size_t size = FitBaseSize(f.baseType);
      for (std::size_t e = 0; e < f.size / size; ++e)
        put(e < value.elements.size() ? value.elements[e] : value.elements.back(), size, def.bigEndian);
    }
    data_ += developerBytes;
    return *this;
  }

  std::string data_;
  std::map<int, Local> local_;
};

// FIT times of the tests: seconds since 1989-12-31T00:00:00Z of a UTC instant.
constexpr std::uint32_t FitTime(long long unixSeconds) { return static_cast<std::uint32_t>(unixSeconds - 631065600); }

// A session: start time, sport and sub sport, elapsed and timer time in ms, distance in cm.
// An all-ones value is the protocol's "invalid", which a writer uses for a figure it does not have.
inline FitWriter& DefineSession(FitWriter& w, int local, bool bigEndian = false) {
  using namespace fitbase;
  return w.define(local, 18,
                  {{253, 4, kUint32}, {2, 4, kUint32}, {5, 1, kEnum}, {6, 1, kEnum}, {7, 4, kUint32}, {8, 4, kUint32},
                   {9, 4, kUint32}},
                  bigEndian);
}
constexpr std::uint32_t kNoValue32 = 0xFFFFFFFF;
constexpr std::uint8_t kNoValue8 = 0xFF;

// A record: timestamp and distance in cm.
inline FitWriter& DefineRecord(FitWriter& w, int local, bool bigEndian = false) {
  using namespace fitbase;
  return w.define(local, 20, {{253, 4, kUint32}, {5, 4, kUint32}}, bigEndian);
}

// A good activity, then count empty files chained after it, each of 16 bytes
// whose header CRC and file CRC are both wrong: two notes each, a hostile
// file's way of making the decoder talk.
inline std::string ChainedFitStorm(std::string activity, std::size_t count) {
  std::string empty = FitWriter().file(14, 0x1234);
  empty[empty.size() - 2] = '\0';
  empty[empty.size() - 1] = '\0';
  activity.reserve(activity.size() + count * empty.size());
  for (std::size_t i = 0; i < count; ++i) activity += empty;
  return activity;
}

// A run with a timer time, a run whose session gives no time and takes its
// records' span (20 minutes), then count sessions of five bytes each with a
// start time and nothing else, each a second after the one before, after the
// records: about 1 MB for 200,000 of them. The two runs start at runStart and
// an hour after it.
inline std::string ManyTimelessSessions(long long runStart, std::size_t count) {
  using namespace fitbase;
  FitWriter w;
  const std::uint32_t first = FitTime(runStart), second = first + 3600;
  DefineRecord(w, 0);
  w.data(0, {second, 0}).data(0, {second + 600, 150000}).data(0, {second + 1200, 300000});
  DefineSession(w, 1);
  w.data(1, {first + 1800, first, 1, 0, 1800000, 1800000, 500000});
  w.data(1, {second + 1200, second, 1, 0, kNoValue32, kNoValue32, 300000});
  w.define(2, 18, {{2, 4, kUint32}});
  for (std::size_t i = 0; i < count; ++i) w.data(2, {second + 7200 + static_cast<std::uint32_t>(i)});
  return w.file();
}

// A run of 21:01 over 3.0 miles from a watch whose clock was never set: its
// times count from its power-on, and its file gives no time it was created.
inline std::string ClockNeverSetRun() {
  using namespace fitbase;
  FitWriter w;
  w.define(0, 0, {{0, 1, kEnum}, {4, 4, kUint32}}).data(0, {4, 500});
  DefineRecord(w, 1);
  w.data(1, {1000, 0}).data(1, {2261, 482803});
  DefineSession(w, 2);
  return w.data(2, {2261, 1000, 1, 0, 1261000, 1261000, 482803}).file();
}

}  // namespace stw::test
