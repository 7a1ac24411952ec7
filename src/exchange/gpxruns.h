#pragma once
// GPX 1.0 and 1.1: each track (trk) is a run. Its date is the local date of its
// first timestamp, its time the last timestamp less the first, its distance the
// great-circle sum within each segment; its comment the track's name, else its
// description, else its comment. Read through the XML stream of xmlruns.h.

#include "exchange/xmlruns.h"

namespace stw {

inline constexpr char kGpxRoot[] = "gpx";

class GpxTracks : public XmlFormat {
 public:
  using XmlFormat::XmlFormat;
  int Child(int parent, std::string_view name) const override;
  bool KeepsText(int node) const override;
  void Open(int node, const XmlAttributes& attributes) override;
  void Close(int node, std::string_view text) override;
  void Finish() override;

 private:
  enum Node { Ignored = kIgnored, Root = kRoot, Track, TrackName, TrackDesc, TrackCmt, Segment, Point, PointTime };
  void EndTrack();

  int tracks_ = 0;  // begun
  TrackTotals totals_;
  std::string name_, desc_, cmt_;
  long long point_ = 0;
  double lat_ = 0, lon_ = 0;
  bool hasPosition_ = false;
  std::optional<long long> pointTime_;
};

}  // namespace stw
