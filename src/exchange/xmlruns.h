#pragma once
// Recordings in XML, read with expat as the bytes arrive, keeping no track
// points. The stream is shared: the root element, not the file's name, says
// which format it is (the table of formats pairs each root with its format),
// and that format's reader is told of each element as it opens and closes. Elements are matched
// by their local name whatever their prefix, declared or not (expat reads the
// names as written, namespaces unresolved); texts are UTF-8. Blanks before the
// XML declaration, which writers leave and expat refuses, are dropped. A track
// or activity that cannot be a run is passed over with a note, and the file is
// refused only when nothing in it is a run. Comments and processing
// instructions are handed to expat in pieces, so that however long one is,
// reading stays linear and its memory bounded. Links Qt Core and expat only.
// Asked for the whole recording (keepTracks), it keeps each run's points too.

#include "exchange/runreader.h"
#include "exchange/runtrack.h"

#include <QStringDecoder>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct XML_ParserStruct;  // expat's parser

namespace stw {

class XmlRunReader;

// The attributes of an element as expat gives them: name, value, ..., null.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The value of the attribute of that name, written without a prefix; empty when it has none.
  std::string_view value(const char* name) const;

 private:
  const char** pairs_;
};

// The length of a recorded path, point by point, without keeping the points.
// A position off the globe is not a point of it and ends its segment, as does
// Break (a new segment); segments are not joined to each other.
class PathLength {
 public:
  void breakSegment() { inSegment_ = false; }
  // False, and the segment ended, when the position is missing or off the globe.
  bool add(std::optional<double> lat, std::optional<double> lon);
  double meters() const { return meters_; }
  long long positions() const { return positions_; }

 private:
  double meters_ = 0;
  long long positions_ = 0;
  bool inSegment_ = false;
  double lat_ = 0, lon_ = 0;
};

// The earliest and latest of a recording's timestamps, and how often one came
// before the one ahead of it (phones step back a second; some apps wobble).
class TimeSpan {
 public:
  // at: which point it is, for a note.
  void add(long long ms, long long at);
  long long count() const { return count_; }
  long long earliestMs() const { return earliest_; }
  long long latestMs() const { return latest_; }
  long long stepsBack() const { return stepsBack_; }
  long long firstStepBackAt() const { return firstStepBackAt_; }
  long long largestStepBackMs() const { return largestStepBack_; }

 private:
  long long count_ = 0;
  long long earliest_ = 0, latest_ = 0, previous_ = 0;
  long long stepsBack_ = 0, firstStepBackAt_ = 0, largestStepBack_ = 0;
};

// What the elements under one format's root mean. Each format numbers the
// elements it reads; the others inside them are passed over unseen.
class XmlFormat {
 public:
  static constexpr int kIgnored = 0;
  static constexpr int kRoot = 1;

  explicit XmlFormat(XmlRunReader& reader) : reader_(reader) {}
  virtual ~XmlFormat() = default;
  XmlFormat(const XmlFormat&) = delete;
  XmlFormat& operator=(const XmlFormat&) = delete;

  // The number of the element called name inside parent, or kIgnored.
  virtual int child(int parent, std::string_view name) const = 0;
  // Whether an element's text is collected for Close.
  virtual bool keepsText(int node) const = 0;
  virtual void open(int node, const XmlAttributes& attributes) = 0;
  virtual void close(int node, std::string_view text) = 0;
  // The file is whole: says why when it held nothing of the format's kind.
  virtual void finish() = 0;

 protected:
  bool failed() const;
  // Refuses the whole file: the XML itself, or a limit.
  void fail(const QString& message);
  // Makes the recording a run of the file, of that sport ("" when not known);
  // what names it in a note ("Track 2"). False when it was passed over.
  bool addRun(const Recording& recording, const QString& what, const std::string& sport);
  // The whole recording of the track or activity being read, when the reader
  // was asked for it (keepTracks), else null; addRun hands it over with the run.
  RunTrack* track() { return keepsTracks() ? &track_ : nullptr; }
  bool keepsTracks() const;
  // The next track or activity begins.
  void newTrack() { track_ = RunTrack(); }
  // A track or activity that cannot be a run, said as "Track 1 has no points":
  // noted, and the rest of the file is read.
  void passOver(const QString& reason);
  // A note of its kind, a word of the format's own (notes of a kind are capped).
  void note(std::string_view kind, const QString& note);
  // Once the file is whole, refuses it when it gave no run: with noneAtAll when
  // it held nothing of the kind (plural: "tracks"), else with why it was passed over.
  void refuseWithoutRuns(const QString& noneAtAll, const char* plural);

  // xsd numbers and date-times; nothing when the text is not one.
  static std::optional<double> readDouble(std::string_view text);
  static std::optional<long long> readTimestamp(std::string_view text);
  // The desktop's calendar date at that instant.
  static CivilDate localDate(long long utcMs);
  // A text as a refusal quotes it: trimmed, cut to 40 characters, in quotes.
  static QString shown(std::string_view text);
  // Whether a text holds nothing but white space.
  static bool isBlank(std::string_view text);
  static bool is(std::string_view name, const char* expected) { return name == expected; }
  // A length of time as minutes and seconds ("15:07"; "1:10:25" from an hour
  // up), and meters as miles to the tenth ("1.8 mi").
  static QString minutesSeconds(double seconds);
  static QString miles(double meters);

 private:
  XmlRunReader& reader_;
  RunTrack track_;
  int passedOver_ = 0;
  QString firstPassedOver_;
};

// What the table of formats says of a root element ("gpx",
// "TrainingCenterDatabase"): the format that reads under it, or nullptr for a
// root the program does not read, and why a file with such a root (as the file
// has it) is refused. Defined with the table (formats.cpp), which includes this
// reader, not it the table.
std::unique_ptr<XmlFormat> FormatOfRoot(std::string_view root, XmlRunReader& reader);
QString NotAnXmlKindReadReason(QStringView root);

class XmlRunReader : public RunReader {
 public:
  XmlRunReader();
  ~XmlRunReader() override;
  XmlRunReader(const XmlRunReader&) = delete;
  XmlRunReader& operator=(const XmlRunReader&) = delete;
  void feed(const QByteArray& chunk) override;
  void finish() override;

  // Reads each run's whole recording as well, which the import does not need:
  // call before the first bytes. tracks()[i] is the recording of runs()[i].
  void keepTracks() { keepTracks_ = true; }
  std::vector<RunTrack>& tracks() { return tracks_; }

 private:
  friend class XmlFormat;
  friend struct XmlCallbacks;
  enum class Scan { Text, Doctype, Quoted, Comment, PiTarget, PiData, PiWhole, CData };

  // What a step of the scan says: go on, hold the rest for the next bytes, or
  // stop (expat has refused the file).
  enum class Step { Go, Hold, Stop };
  struct Cursor;
  void split(std::string_view bytes, bool last);
  bool giveTo(Cursor& c, std::size_t end);
  bool enter(Cursor& c, std::size_t lt, std::size_t length, Scan scan);
  Step scanMarkup(Cursor& c);
  Step scanQuoted(Cursor& c);
  Step scanCData(Cursor& c);
  Step scanComment(Cursor& c);
  Step scanPiTarget(Cursor& c);
  Step scanPi(Cursor& c);
  std::string takeLead(bool last);
  unsigned long line() const;
  bool give(std::string_view bytes);
  void broken();
  void start(const char* name, const char** attributes);
  void end();
  void addText(const char* text, int length);
  void declareEntity(std::string_view name, std::string_view value);

  XML_ParserStruct* parser_ = nullptr;
  bool keepTracks_ = false;
  std::vector<RunTrack> tracks_;
  std::unique_ptr<XmlFormat> format_;  // once the root element is read
  std::vector<int> open_;
  bool rootSeen_ = false;
  bool ended_ = false;
  int bomBytes_ = 0;    // of a UTF-8 byte-order mark seen at the start
  char firstByte_ = 0;  // the first byte after it that is not a blank
  // The mark and blanks at the start, held until it is known whether an XML
  // declaration follows them; the lines of those dropped, for the line numbers.
  bool leading_ = true;
  std::string lead_;
  unsigned long droppedLines_ = 0;
  std::string text_;    // of the element being read
  std::size_t textUnits_ = 0;  // its length as the texts were always cut: in UTF-16 units
  bool textCut_ = false;

  // How the bytes are cut up for expat: what is being scanned, and what must go
  // before the next bytes when a comment or processing instruction was cut.
  bool splitting_ = true;  // off for encodings whose bytes are not ASCII's
  bool started_ = false;   // the first bytes have said whether they are
  Scan scan_ = Scan::Text;
  Scan after_ = Scan::Text;  // where a comment or instruction returns to
  char quote_ = 0;
  bool subset_ = false;  // inside a document type's [ ]
  std::string target_;   // of the instruction being read
  std::string reopen_;   // "<!--" or "<?target " once one was cut
  std::string held_;     // bytes not yet scanned
  QStringDecoder decoder_;  // of a document in an encoding expat does not know
  std::unordered_map<std::string, long long> entityLengths_;  // in characters, fully expanded
};

}  // namespace stw
