// The route drawn to scale: a square track's corners, pauses as gaps, and the
// scale bar.

#include "details/route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

TrackPoint At(double latitude, double longitude, bool afterPause = false) {
  TrackPoint p;
  p.latitude = latitude;
  p.longitude = longitude;
  p.afterPause = afterPause;
  return p;
}

// At 60° north a degree of longitude is half as long as one of latitude, so
// 0.02° east by 0.01° north is a square, about 1112 m a side. It starts at the
// south-west corner, runs north, east, south, and ends halfway back west.
RunTrack SquareAtSixtyNorth(bool pauseAtNorthEast = false) {
  RunTrack t;
  t.points = {At(60.00, 10.00), At(60.01, 10.00), At(60.01, 10.02, pauseAtNorthEast), At(60.00, 10.02),
              At(60.00, 10.01)};
  return t;
}

struct Expected {
  double x, y;
};

void ExpectAt(const PlanePoint& p, Expected e, const char* what) {
  // cos 60.005° is 0.49992, not a half: the square is 0.015 px narrower than it is high.
  EXPECT_NEAR(p.x, e.x, 0.05) << what;
  EXPECT_NEAR(p.y, e.y, 0.05) << what;
}

TEST(RouteTest, TheSquaresCornersLandWhereWorkedOut) {
  struct Case {
    const char* name;
    PlaneRect box;
    // The square fills the box's shorter side and stands in the middle of the longer.
    Expected southWest, northWest, northEast, southEast, finish;
  } cases[] = {
      {"WideBox", {10, 20, 300, 100}, {110, 120}, {110, 20}, {210, 20}, {210, 120}, {160, 120}},
      {"TallBox", {0, 0, 80, 200}, {0, 140}, {0, 60}, {80, 60}, {80, 140}, {40, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RouteDrawing d = DrawRoute(SquareAtSixtyNorth(), c.box);
    ASSERT_EQ(d.lines.size(), 1u);
    ASSERT_EQ(d.lines[0].size(), 5u);
    ExpectAt(d.lines[0][0], c.southWest, "south-west");
    ExpectAt(d.lines[0][1], c.northWest, "north-west");
    ExpectAt(d.lines[0][2], c.northEast, "north-east");
    ExpectAt(d.lines[0][3], c.southEast, "south-east");
    ExpectAt(d.start, c.southWest, "start");
    ExpectAt(d.finish, c.finish, "finish");
    // 0.01° of latitude is 1111.95 m on a sphere of radius 6371 km.
    EXPECT_NEAR(d.pixelsPerMeter, std::min(c.box.width, c.box.height) / 1111.95, 1e-4);
  }
}

TEST(RouteTest, APauseBreaksTheLineAndPointsWithoutAPositionAreLeftOut) {
  RunTrack t = SquareAtSixtyNorth(true);
  TrackPoint blind;  // a point from indoors: time, no position
  t.points.insert(t.points.begin() + 1, blind);
  const RouteDrawing d = DrawRoute(t, {0, 0, 100, 100});
  ASSERT_EQ(d.lines.size(), 2u);
  EXPECT_EQ(d.lines[0].size(), 2u);  // south-west, north-west
  EXPECT_EQ(d.lines[1].size(), 3u);  // north-east, south-east, the finish
  ExpectAt(d.lines[1][0], {100, 0}, "north-east");
}

TEST(RouteTest, NoPositionsNoRoute) {
  RunTrack t;
  t.points.resize(3);
  const RouteDrawing d = DrawRoute(t, {0, 0, 100, 100});
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.pixelsPerMeter, 0);
}

TEST(ScaleBarTest, TheLongestRoundLengthThatFits) {
  struct Case {
    const char* name;
    double pixelsPerMeter, maxPixels;
    const char* mileLabel;
    double milePixels;
    const char* kilometreLabel;
    double kilometrePixels;
  } cases[] = {
      // 100 px hold 1000 m: a mile (1609 m) is too long, a kilometre just fits.
      {"HalfMileAndKilometre", 0.1, 100, "0.5 mi", 80.4672, "1 km", 100},
      // 120 px hold 240 m: a tenth of a mile (161 m) and 200 m.
      {"MetresUnderAKilometre", 0.5, 120, "0.1 mi", 80.4672, "200 m", 100},
      // 400 px hold 444 m: a quarter mile (402 m) beats a fifth.
      {"QuarterMile", 0.9, 400, "0.25 mi", 362.1024, "200 m", 180},
      // 150 px hold 15 km.
      {"Long", 0.01, 150, "5 mi", 80.4672, "10 km", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScaleBar bar = FitScaleBar(c.pixelsPerMeter, c.maxPixels);
    EXPECT_EQ(bar.mileLabel, c.mileLabel);
    EXPECT_NEAR(bar.milePixels, c.milePixels, 1e-6);
    EXPECT_EQ(bar.kilometreLabel, c.kilometreLabel);
    EXPECT_NEAR(bar.kilometrePixels, c.kilometrePixels, 1e-6);
    EXPECT_LE(bar.milePixels, c.maxPixels);
  }
  EXPECT_EQ(FitScaleBar(0, 100).mileLabel, "");
}

}  // namespace
}  // namespace stw
