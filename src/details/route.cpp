/*
 * Projects a track's positions onto a plane in metres, scales them by one factor into a box, and
 * picks round lengths for the scale bars. DrawRoute goes over the points twice, first for the
 * bounds that fix scale and offset, then to place each point. The pixelsPerMeter it returns is
 * what FitScaleBar needs.
 */
#include "details/route.h"

#include "details/trackfigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace stw {
namespace {

constexpr double kEarthRadius = 6371000;  // metres, the mean radius

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

RouteDrawing DrawRoute(const RunTrack& track, PlaneRect box) {
  RouteDrawing drawing;
  // The bounds start inside out, so the first position sets all four; if minLat is still above
  // maxLat afterwards, no point had a position.
  double minLat = std::numeric_limits<double>::infinity(), maxLat = -minLat, minLon = minLat, maxLon = -minLat;
  for (const TrackPoint& p : track.points) {
    if (!p.latitude || !p.longitude) continue;
    minLat = std::min(minLat, *p.latitude);
    maxLat = std::max(maxLat, *p.latitude);
    minLon = std::min(minLon, *p.longitude);
    maxLon = std::max(maxLon, *p.longitude);
  }
  if (minLat > maxLat) return drawing;
  const double toRad = std::acos(-1.0) / 180;
  const double metersPerDegreeNorth = kEarthRadius * toRad;
  // Degrees of longitude narrow away from the equator: at latitude 60 the cosine is 0.5, so one
  // spans about 55.6 km against 111.2 km northwards.
  const double metersPerDegreeEast = metersPerDegreeNorth * std::cos((minLat + maxLat) / 2 * toRad);
  const double spanEast = (maxLon - minLon) * metersPerDegreeEast;
  const double spanNorth = (maxLat - minLat) * metersPerDegreeNorth;
  // A route that never left one spot still gets a scale: a hundred metres across.
  // A straight line north or east is fitted by its length alone.
  const double span = std::max(spanEast, spanNorth);
  if (span < 1e-6)
    drawing.pixelsPerMeter = std::min(box.width, box.height) / 100;
  else
    drawing.pixelsPerMeter = std::min(spanEast > 0 ? box.width / spanEast : box.width / span,
                                      spanNorth > 0 ? box.height / spanNorth : box.height / span);
  // Centred in the box along the direction it does not fill.
  const double left = box.left + (box.width - spanEast * drawing.pixelsPerMeter) / 2;
  // A route 1000 m each way in a box of 300 by 200 gets 0.2 pixels a metre, fills the height and
  // starts 50 in from the left.
  const double top = box.top + (box.height - spanNorth * drawing.pixelsPerMeter) / 2;
  auto project = [&](const TrackPoint& p) {
    return PlanePoint{left + (*p.longitude - minLon) * metersPerDegreeEast * drawing.pixelsPerMeter,
                      top + (maxLat - *p.latitude) * metersPerDegreeNorth * drawing.pixelsPerMeter};
  };
  bool first = true;
  for (const TrackPoint& p : track.points) {
    if (!p.latitude || !p.longitude) continue;
    const PlanePoint at = project(p);
    // The first placed point has to open a line too, or back() would have none to add to. Every
    // line therefore holds at least one point.
    if (first || p.afterPause) drawing.lines.emplace_back();
    drawing.lines.back().push_back(at);
    if (first) drawing.start = at;
    drawing.finish = at;
    first = false;
  }
  return drawing;
}

ScaleBar FitScaleBar(double pixelsPerMeter, double maxPixels) {
  ScaleBar bar;
  if (pixelsPerMeter <= 0) return bar;
  constexpr double kMiles[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10, 20, 50, 100};
  constexpr double kKilometres[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
  // The lengths ascend, so the last that fits is the longest. At 0.1 pixels a metre and 120 pixels
  // that is 0.5 mi (about 80 pixels) and 1 km (100 pixels); if none fits, the length stays 0 and
  // the label empty.
  for (double miles : kMiles)
    if (miles * kMetersPerMile * pixelsPerMeter <= maxPixels) bar.miles = miles;
  for (double km : kKilometres)
    if (km * 1000 * pixelsPerMeter <= maxPixels) bar.kilometres = km;
  bar.milePixels = bar.miles * kMetersPerMile * pixelsPerMeter;
  bar.kilometrePixels = bar.kilometres * 1000 * pixelsPerMeter;
  if (bar.miles > 0) bar.mileLabel = Number(bar.miles) + " mi";
  if (bar.kilometres >= 1)
    bar.kilometreLabel = Number(bar.kilometres) + " km";
  else if (bar.kilometres > 0)
    bar.kilometreLabel = Number(bar.kilometres * 1000) + " m";
  return bar;
}

}  // namespace stw
