#pragma once
// Recordings in XML, read with QXmlStreamReader as the bytes arrive, keeping no
// track points. The stream is shared: the root element, not the file's name,
// says which format it is (gpx: GPX, TrainingCenterDatabase: TCX), and that
// format's reader is told of each element as it opens and closes. Elements
// are matched by name whatever their namespace. Any track or activity that
// cannot be a run fails the whole file, with a sentence saying why. Links Qt
// Core only.

#include "exchange/runreader.h"

#include <QStringView>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

namespace stw {

class XmlRunReader;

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
  virtual int Child(int parent, QStringView name) const = 0;
  // Whether an element's text is collected for Close.
  virtual bool KeepsText(int node) const = 0;
  virtual void Open(int node, const QXmlStreamReader& xml) = 0;
  virtual void Close(int node, const QString& text) = 0;
  // The file is whole: says why when it held nothing of the format's kind.
  virtual void Finish() = 0;

 protected:
  bool failed() const;
  void Fail(const QString& message);
  // Makes the recording a run of the file; what names it in a refusal ("Track 2").
  void AddRun(const Recording& recording, const QString& what);

  // xsd numbers and date-times; nothing when the text is not one.
  static std::optional<double> ReadDouble(QStringView text);
  static std::optional<long long> ReadTimestamp(QStringView text);
  // The desktop's calendar date at that instant.
  static CivilDate LocalDate(long long utcMs);
  // A text as a refusal quotes it: trimmed, cut to 40 characters, in quotes.
  static QString Shown(QStringView text);
  static bool Is(QStringView name, const char* expected) { return name == QLatin1StringView(expected); }

 private:
  XmlRunReader& reader_;
};

// The XML format of a root element ("gpx", "TrainingCenterDatabase"), or
// nullptr for a root the program does not read. Defined beside the formats
// (xmlroots.cpp), which include this reader, not it them.
std::unique_ptr<XmlFormat> FormatOfRoot(QStringView root, XmlRunReader& reader);

class XmlRunReader : public RunReader {
 public:
  XmlRunReader();
  ~XmlRunReader() override;
  void Feed(const QByteArray& chunk) override;
  void Finish() override;

 private:
  friend class XmlFormat;
  void Pull();
  void Start();
  void End();

  QXmlStreamReader xml_;
  std::unique_ptr<XmlFormat> format_;  // once the root element is read
  std::vector<int> open_;
  bool rootSeen_ = false;
  bool ended_ = false;
  int bomBytes_ = 0;    // of a UTF-8 byte-order mark seen at the start
  char firstByte_ = 0;  // the first byte after it that is not a blank
  QString text_;        // of the element being read
};

}  // namespace stw
