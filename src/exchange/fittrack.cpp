/*
 * Decodes a FIT file into the track of one run: points, laps, pauses, sport and device. A single
 * pass of DecodeFit gathers records, sessions, laps and timer events into local lists; only when
 * that is done, and the sessions' starts are known, is the run's stretch worked out and the lists
 * cut to it. Timer events are then paired into pauses, the points that follow them are marked, and
 * where no point has a distance the positions are summed. The marking has to come before the
 * summing, which leaves out the step into a marked point.
 */
#include "exchange/fittrack.h"

#include "exchange/fit.h"
#include "exchange/runimport.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace stw {

namespace {

using namespace fittrack;

long long MsOfFitTime(std::uint32_t fitTime) { return (static_cast<long long>(fitTime) + kFitEpochUnixSeconds) * 1000; }

// Nothing for a missing field, an invalid value, or a float that is infinite or NaN. NaN has to go
// here: it would pass a test such as value < 0 || value > 0xFF, and casting it to an integer is
// undefined.
std::optional<double> Field(const FitMessage& message, std::uint8_t number) {
  const FitField* field = message.find(number);
  std::optional<double> value = field ? field->asNumber() : std::nullopt;
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

// A count such as a heart rate; nothing for one no field of its kind can hold.
std::optional<int> Whole(std::optional<double> value) {
  if (!value || *value < 0 || *value > 0xFFFF) return std::nullopt;
  return static_cast<int>(*value);
}

// A date_time, as the import reads one: a whole number of seconds a uint32 holds.
std::optional<std::uint32_t> FitTimeOf(std::optional<double> value) {
  if (!value || *value < 0 || *value > 0xFFFFFFFFu || *value != std::floor(*value)) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// The makers a runner would know by name, by their number in the profile.
std::string ManufacturerName(double number) {
  // Written as a negation so that NaN, for which both comparisons are false, is turned away before
  // the cast.
  if (!(number >= 0 && number <= 0xFFFF)) return {};
  switch (static_cast<int>(number)) {
    case 1: return "Garmin";
    case 23: return "Suunto";
    case 32: return "Wahoo";
    case 123: return "Polar";
    case 294: return "Coros";
    default: return {};
  }
}

struct Session {
  std::uint32_t start;
  std::optional<std::uint8_t> sport, subSport;
};

struct TimerEvent {
  long long ms;
  bool start;  // else a stop
};

std::optional<std::uint8_t> Byte(std::optional<double> value) {
  if (!value || *value < 0 || *value > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

// The message must have a timestamp, which is dereferenced unchecked; the caller tests it.
// Positions and altitudes wait until the loop is over, because the fields may come in any order
// and each pair is judged together.
TrackPoint PointOfRecord(const FitMessage& message) {
  TrackPoint point;
  point.timeMs = MsOfFitTime(*message.timestamp);
  std::optional<double> lat, lon, altitude, enhancedAltitude;
  for (const FitField& field : message.fields) {
    switch (field.number) {
      case kRecordLatitude: lat = field.asNumber(); break;
      case kRecordLongitude: lon = field.asNumber(); break;
      case kRecordAltitude: altitude = field.asNumber(); break;
      case kRecordEnhancedAltitude: enhancedAltitude = field.asNumber(); break;
      case kRecordHeartRate: point.heartRate = Whole(field.asNumber()); break;
      case kRecordCadence: point.cadence = Whole(field.asNumber()); break;
      case fitmsg::kRecordDistance:
        // Distance is stored in centimetres: 123456 gives 1234.56 m.
        if (std::optional<double> cm = field.asNumber()) point.meters = *cm / 100.0;
        break;
      default: break;
    }
  }
  // A watch without a fix writes the invalid value, or a position off the globe.
  if (lat && lon) {
    const double latitude = DegreesOfSemicircles(*lat), longitude = DegreesOfSemicircles(*lon);
    // Latitude and longitude are set together or not at all, which lets the summing of distances
    // test latitude alone.
    if (std::abs(latitude) <= 90 && std::abs(longitude) <= 180) {
      point.latitude = latitude;
      point.longitude = longitude;
    }
  }
  // An enhanced altitude holding the invalid value is empty here, so the plain one still gets its
  // turn.
  if (enhancedAltitude) point.elevation = MetersOfFitAltitude(*enhancedAltitude);
  else if (altitude) point.elevation = MetersOfFitAltitude(*altitude);
  return point;
}

}  // namespace

// Without sessionStart, or when no session has a usable start, nothing is cut from the file and
// before is ignored. A decoding that broke off partway still gives a track of what came before;
// only a file that is not FIT returns an error.
FitTrack ReadFitTrack(std::string_view file, std::optional<std::uint32_t> sessionStart,
                      std::optional<std::uint32_t> before) {
  FitTrack out;
  std::vector<Session> sessions;
  std::vector<TrackPoint> points;
  std::vector<TrackLap> laps;
  std::vector<TimerEvent> events;
  std::optional<std::string> productName;
  std::optional<double> manufacturer;
  FitFileSport fileSport;
  FitDecoded decoded = DecodeFit(file, [&](const FitMessage& message) {
    // Each message is offered, since whether the file has sessions, and so whether this sport is
    // needed, is known only at the end.
    fileSport.take(message);
    switch (message.global) {
      case fitmsg::kRecord:
        // A record the file gives no time for cannot be placed on the run.
        if (message.timestamp) points.push_back(PointOfRecord(message));
        break;
      case fitmsg::kSession:
        if (std::optional<std::uint32_t> start = FitTimeOf(Field(message, fitmsg::kSessionStartTime)))
          sessions.push_back({*start, Byte(Field(message, fitmsg::kSessionSport)),
                              Byte(Field(message, fitmsg::kSessionSubSport))});
        break;
      case fitmsg::kLap: {
        TrackLap lap;
        std::optional<std::uint32_t> start = FitTimeOf(Field(message, kLapStartTime));
        std::optional<double> elapsed = Field(message, kLapElapsedTime);
        // A lap without a start is dated back from its end: a timestamp of 1000 and 90500 ms
        // elapsed give 909.5, floored to 909 because FitTimeOf takes whole seconds only. A result
        // below zero gives no start, and the lap is dropped.
        if (!start && message.timestamp && elapsed) start = FitTimeOf(std::floor(*message.timestamp - *elapsed / 1000));
        if (!start) break;
        lap.startMs = MsOfFitTime(*start);
        lap.elapsedSeconds = elapsed.value_or(0) / 1000;
        lap.timerSeconds = Field(message, kLapTimerTime).value_or(0) / 1000;
        lap.meters = Field(message, kLapDistance).value_or(0) / 100;
        laps.push_back(lap);
        break;
      }
      case fitmsg::kEvent: {
        // An empty optional is unequal to any number, so an event message lacking the field is
        // skipped as well.
        if (!message.timestamp || Field(message, fitmsg::kEventEvent) != kTimerEvent) break;
        const std::optional<double> type = Field(message, kEventType);
        if (type == kStart)
          events.push_back({MsOfFitTime(*message.timestamp), true});
        else if (type == kStop || type == kStopAll || type == kStopDisable || type == kStopDisableAll)
          events.push_back({MsOfFitTime(*message.timestamp), false});
        break;
      }
      case fitmsg::kFileId:
        if (const FitField* name = message.find(kFileIdProductName))
          if (std::optional<std::string_view> text = name->asText()) productName = std::string(*text);
        manufacturer = Field(message, kFileIdManufacturer);
        break;
      default: break;
    }
  });
  if (!decoded.error.empty()) {
    out.error = std::move(decoded.error);
    return out;
  }

  // The stretch of the run: from its session's start to the next session's.
  std::optional<long long> fromMs, toMs;
  RunTrack& track = out.track;
  if (sessionStart && !sessions.empty()) {
    fromMs = MsOfFitTime(*sessionStart);
    for (const Session& session : sessions) {
      const long long start = MsOfFitTime(session.start);
      // The nearest later start ends the run, in whatever order the sessions stand: with starts at
      // 100, 500 and 300, the run from 100 ends at 300. Sessions sharing the run's own start do
      // not end it.
      if (start > *fromMs) toMs = std::min(toMs.value_or(start), start);
      if (session.start == *sessionStart && track.sport.empty())
        track.sport = FitSportText(session.sport, session.subSport);
    }
    // before can only shorten the stretch, and one at or before the run's start is ignored.
    if (before && MsOfFitTime(*before) > *fromMs) toMs = std::min(toMs.value_or(MsOfFitTime(*before)), MsOfFitTime(*before));
  }
  if (sessions.empty()) {
    const FitSport sport = fileSport.sport();
    track.sport = FitSportText(sport.sport, sport.subSport);
  }
  // The end is exclusive: a record at the very second the next session starts belongs to that
  // session.
  auto within = [&](long long ms) { return (!fromMs || ms >= *fromMs) && (!toMs || ms < *toMs); };

  for (TrackPoint& point : points)
    if (within(point.timeMs)) track.points.push_back(std::move(point));
  for (const TrackLap& lap : laps)
    if (within(lap.startMs)) track.laps.push_back(lap);
  bool stopped = false;
  long long stoppedAt = 0;
  // Of several stops in a row the first counts, and a start while the timer runs changes nothing:
  // stops at 100 and 110 and a start at 160 make one pause from 100 to 160. A last stop with no
  // start after it makes no pause.
  for (const TimerEvent& event : events) {
    if (!within(event.ms)) continue;
    if (!event.start) {
      if (!stopped) stoppedAt = event.ms;
      stopped = true;
    } else if (stopped) {
      track.pauses.push_back({stoppedAt, event.ms});
      stopped = false;
    }
  }
  // The first record at or after each start again.
  auto next = track.points.begin();
  // Each search goes on from the point found before, which takes points and pauses to be in time
  // order. That point is not stepped over, so two pauses with no record between them mark the same
  // one.
  for (const TrackPause& pause : track.pauses) {
    next = std::find_if(next, track.points.end(), [&](const TrackPoint& p) { return p.timeMs >= pause.toMs; });
    if (next == track.points.end()) break;
    next->afterPause = true;
  }

  // A recording without distances (a phone app's) has its positions summed,
  // as the watch would, leaving out what was covered while the timer stood.
  if (std::none_of(track.points.begin(), track.points.end(), [](const TrackPoint& p) { return p.meters.has_value(); })) {
    double meters = 0;
    const TrackPoint* last = nullptr;
    for (TrackPoint& point : track.points) {
      if (!point.latitude) continue;
      // The step into a marked point adds nothing, yet the point becomes last, so measuring
      // resumes from there. Steps of 30 m, 200 m across a pause and 40 m give 0, 30, 30 and 70.
      if (last && !point.afterPause)
        meters += GreatCircleMeters(*last->latitude, *last->longitude, *point.latitude, *point.longitude);
      point.meters = meters;
      last = &point;
    }
  }

  // The product name the file gives wins over the maker; a maker's number that ManufacturerName
  // does not list leaves the device empty.
  if (productName) track.device = *productName;
  else if (manufacturer) track.device = ManufacturerName(*manufacturer);
  return out;
}

}  // namespace stw
