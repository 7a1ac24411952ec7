#pragma once
// Runs recorded elsewhere, made into runs of the run table: the length of a
// recorded track, its timestamps, the comment in the log's code page, the check
// against runs already logged.
// Qt-free; the readers of the recorded files (GPX, TCX, the program's own CSV)
// sit above it and hand it plain numbers and texts.

#include "runlog/runlog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

constexpr double kEarthRadiusMeters = 6371008.8;  // mean radius
constexpr double kMetersPerMile = 1609.344;
// A name or notes text is kept up to this many characters.
constexpr std::size_t kMaxCommentChars = 1000;

// The great-circle distance between two positions in degrees.
double GreatCircleMeters(double lat1, double lon1, double lat2, double lon2);

// An XML date-time ("2024-05-01T06:30:00Z", with a fraction, with an offset such
// as "+02:00", or without a zone, which recordings mean as UTC) as milliseconds
// since 1970-01-01T00:00:00Z. Nothing when it is not one, or the year is not 1..9999.
std::optional<long long> ParseUtcTimestamp(std::string_view text);

struct CivilDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
};

// A text for the run log's comment: Windows-1252 bytes that the file can carry.
// Characters the code page cannot hold, a double quote and broken UTF-8 become
// "?"; line breaks become a blank.
struct LogText {
  std::string bytes;
  bool changed = false;    // something became "?" or a blank
  bool shortened = false;  // longer than kMaxCommentChars
};
// collapseBlanks folds every run of white space into one blank and trims the
// ends, as XML texts are laid out; the CSV comment is kept exactly.
LogText LogTextFromUtf8(std::string_view utf8, bool collapseBlanks);
std::string Utf8FromLogText(std::string_view cp1252);

// The kind of file a recording came from, least trusted first: of two
// recordings of one run, the watch's own file is kept.
enum class RecordedIn { Other, Gpx, Tcx, Fit };

// One run read from a recording, before it becomes a run of the table.
struct Recording {
  CivilDate date;        // the local calendar date it started
  double seconds = 0;    // its running time
  double meters = 0;     // its distance
  std::string text;      // its name or notes, UTF-8
  std::optional<long long> startMs;  // the instant it started, UTC
  std::optional<long long> endMs;    // its last timestamp, UTC, pauses and all
  RecordedIn format = RecordedIn::Other;
};

// A run found in a file, as the preview lists it.
// LaterInImport: a recording of a run a CSV row below it, from another file, logged.
enum class Duplicate { None, InLog, EarlierInImport, SameRecording, LaterInImport };
struct FoundRun {
  RunRecord run;
  bool commentChanged = false;
  bool commentShortened = false;
  Duplicate duplicate = Duplicate::None;
  // For SameRecording: the index, among the runs found, of the recording kept.
  int sameAs = -1;
  // Dated in a year the run windows' year list does not offer: most likely a
  // watch whose clock was never set, so it comes unchecked.
  bool outsidePickYears = false;
  // Its recording's times count from the watch's power-on, not a date: the
  // run is dated by its file, so it comes unchecked for the user to look at.
  bool clockNotSet = false;
  // Recorded as another sport than running.
  bool notARun = false;
  // Of no sport given, yet faster on average than anyone runs that long.
  bool fasterThanARunner = false;
  // Too long, or too slow for too long, to be anything but a recording that
  // was never stopped.
  bool leftRunning = false;
  bool checked = true;
  int file = 0;  // which of the files read it came from
  // Its place among the runs the files gave, in their order, whatever order the
  // preview lists them in: the runs chosen go into the log in this order.
  int given = 0;
  // Which run of its file it is, counted from 0 in the order its reader found
  // them: what asks the reader again for the run's whole recording.
  int inFile = 0;
  // What the recording says it was: "running", "cycling", "swimming",
  // "walking", "hiking" or "other"; FIT files add their kinds ("running (trail)",
  // "generic", "stand-up paddleboarding", "sport 50"); empty when it does not
  // say, or not in words known.
  std::string sport;
  // When and in what it was recorded; a CSV run has no start instant. Its end
  // (the last timestamp) and its distance unrounded tell two recordings of one
  // run apart through its pauses.
  std::optional<long long> startMs;
  std::optional<long long> endMs;
  double meters = 0;
  RecordedIn format = RecordedIn::Other;
  // The name of the run's shoe, as the program's own CSV gives it (UTF-8);
  // empty when the file names none.
  std::string shoe;
};

enum class SportKind { Unknown, Run, Other };
// Running of any kind (trail, treadmill, track) is a run, and so is a
// wheelchair push run, or FIT's "generic" or "fitness equipment" with a sub
// sport of running's ("fitness equipment (treadmill)"); no sport, or
// "generic", is not known; every other word is another sport.
SportKind KindOfSport(std::string_view sport);

// The sport a recording's name says, for a GPX or TCX that gives none: a whole
// word of cycling, ride, bike, walk, hike, swim, ski or paddle (or their -ing
// forms), in any case, gives "cycling", "walking", "hiking", "swimming",
// "skiing" or "paddling". Empty when it says none, or says run as well
// ("Run to the bike shop").
std::string SportOfName(std::string_view name);

// A run's average speed; 0 when it took no time.
double KilometersPerHour(const RunRecord& run);
// Beyond anyone's running pace held for longer than a sprint: a ride or a drive.
constexpr double kFastestRunKmh = 25;
constexpr double kFastestRunSeconds = 10 * 60;

// Two recordings of one import are one run when they start this close and
// either their times differ by no more than this share of the longer or these
// seconds, whichever is more, or they end this close (one paused, its time
// the watch's, the other's from first to last point) and their distances
// differ by no more than this share of the longer.
constexpr long long kSameStartMs = 60 * 1000;
constexpr double kSameTimeShare = 0.01;
constexpr double kSameTimeSeconds = 2;
constexpr long long kSameEndMs = 60 * 1000;
constexpr double kSameRecordedDistanceShare = 0.03;
// A recording longer than this, or slower than this for longer than that, was
// left running: no run lasts two days, and walking is faster.
constexpr double kLongestRecordingSeconds = 48 * 3600;
constexpr double kSlowestMph = 1.5;
constexpr double kSlowestForSeconds = 3600;
// A run found is one already logged on its date when its time is less than a
// second from the logged run's and its distance within this share of it.
constexpr double kSameDistanceShare = 0.05;

// The training run a recording stands for: distance to the nearest tenth of a
// mile, time to the nearest second, or an error saying which field it does not fit.
struct Converted {
  std::optional<FoundRun> found;
  std::string error;
};
Converted RunFromRecording(const Recording& recording);

// The month name of the run table for a month number, with its trailing blank.
std::string MonthName(int month);

// Orders the found runs by date (a day's runs keep their order) and marks
// each run that is already in the log, that is another recording of a run
// found (the watch's file is kept), that repeats a run found in another file
// without a start instant (same date, time and distance), that is dated outside
// the year list's years, or, of a recording, that is another sport, too fast
// to be a run or a recording left running; it checks every other run but one
// whose watch's clock was not set. A run without a start instant (a row
// of a CSV) is one the user logged: a recording equal to it gives way.
void PrepareFound(const RunLog& table, std::vector<FoundRun>& found);

// The slot of the logged run a found run is already in the log as (the rule
// PrepareFound marks InLog by), or 0.
int LoggedTwinSlot(const RunLog& table, const RunRecord& run);

// What the preview's Note column says of a found run once it is prepared, in
// UTF-8, the notes joined by "; " (empty when there is nothing to say). keptIn
// names the file of the recording kept for one marked SameRecording.
std::string FoundNote(const FoundRun& found, std::string_view keptIn);
// "March 3, 1901": a found run's date as the preview's Date column and its
// notes write it, the month in the log's Windows-1252 bytes.
std::string FoundDateText(const RunRecord& run);

}  // namespace stw
