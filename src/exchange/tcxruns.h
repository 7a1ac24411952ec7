#pragma once
// TCX (Training Center Database v2): each Activity is a run, dated by its Id,
// its time and distance the sums of its laps' TotalTimeSeconds and
// DistanceMeters, its comment the activity's Notes. Read through the XML
// stream of xmlruns.h.

#include "exchange/xmlruns.h"

namespace stw {

inline constexpr char kTcxRoot[] = "TrainingCenterDatabase";

class TcxActivities : public XmlFormat {
 public:
  using XmlFormat::XmlFormat;
  int Child(int parent, std::string_view name) const override;
  bool KeepsText(int node) const override;
  void Open(int node, const XmlAttributes& attributes) override;
  void Close(int node, std::string_view text) override;
  void Finish() override;

 private:
  enum Node { Ignored = kIgnored, Root = kRoot, Activities, Activity, ActivityId, ActivityNotes, Lap, LapTime,
              LapDistance };
  void EndActivity();

  int activities_ = 0;  // begun
  std::string id_, notes_;
  bool hasId_ = false;
  int laps_ = 0;
  double seconds_ = 0, meters_ = 0;
  bool lapHasTime_ = false, lapHasDistance_ = false;
};

}  // namespace stw
