#pragma once
// The route of a run drawn to scale: its positions projected onto a plane,
// north up, fitted into a rectangle with its proportions kept, and a scale bar
// of a round number of miles and of kilometres. Qt-free.
//
// At a run's scale the earth is flat enough: the projection is equirectangular
// about the route's middle latitude, so a metre east and a metre north are the
// same length on the drawing.

#include "exchange/runtrack.h"

#include <string>
#include <vector>

namespace stw {

struct PlanePoint {
  double x = 0;
  double y = 0;  // downwards, as on a screen
};

struct PlaneRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct RouteDrawing {
  // One line for each stretch the watch ran without a pause; a point without a
  // position ends none, it is just left out.
  std::vector<std::vector<PlanePoint>> lines;
  PlanePoint start;
  PlanePoint finish;
  double pixelsPerMeter = 0;  // 0 when there is no route to draw
  bool empty() const { return lines.empty(); }
};

RouteDrawing DrawRoute(const RunTrack& track, PlaneRect box);

// One bar for each unit, the longest round length (1, 2 or 5 times a power of
// ten, and a quarter mile) that fits in maxPixels.
struct ScaleBar {
  double miles = 0;
  double milePixels = 0;
  std::string mileLabel;  // "0.5 mi"
  double kilometres = 0;
  double kilometrePixels = 0;
  std::string kilometreLabel;  // "1 km", "200 m"
};
ScaleBar FitScaleBar(double pixelsPerMeter, double maxPixels);

}  // namespace stw
