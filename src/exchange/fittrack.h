#pragma once
// The whole recording of a FIT activity, read from the decoder's messages in a
// pass of its own, so that the import, which wants the totals only, pays
// nothing for it: each record a point, the laps, and the pauses the timer's
// stop and start events make. Qt-free.

#include "exchange/runtrack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stw {

// The profile's numbers for what a track reads beyond the totals.
namespace fittrack {
constexpr std::uint8_t kRecordLatitude = 0, kRecordLongitude = 1, kRecordAltitude = 2, kRecordHeartRate = 3,
                       kRecordCadence = 4, kRecordEnhancedAltitude = 78;
constexpr std::uint8_t kLapStartTime = 2, kLapElapsedTime = 7, kLapTimerTime = 8, kLapDistance = 9;
constexpr std::uint8_t kEventType = 1;  // of the event message (fit.h's fitmsg::kEvent)
constexpr double kTimerEvent = 0, kStart = 0, kStop = 1, kStopAll = 4, kStopDisable = 8, kStopDisableAll = 9;
constexpr std::uint8_t kFileIdManufacturer = 1, kFileIdProduct = 2, kFileIdProductName = 8;
}  // namespace fittrack

// Semicircles (a sint32 spanning the circle) as degrees.
constexpr double DegreesOfSemicircles(double semicircles) { return semicircles * (180.0 / 2147483648.0); }
// An altitude field (scale 5, offset 500) as metres.
constexpr double MetersOfFitAltitude(double value) { return value / 5.0 - 500.0; }

struct FitTrack {
  std::string error;  // not a FIT file
  RunTrack track;
};

// The stretch of the file that one run was made from: with sessionStart (a
// FIT date_time), the records, laps and timer events from that session's
// start up to the next session's, and before `before` where given (the next
// run's start); without it, or in a file without sessions, all of them, as a
// run is made from the records alone.
FitTrack ReadFitTrack(std::string_view file, std::optional<std::uint32_t> sessionStart,
                      std::optional<std::uint32_t> before = std::nullopt);

}  // namespace stw
