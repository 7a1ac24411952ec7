// The XML formats the import reads, by their root element.

#include "exchange/gpxruns.h"
#include "exchange/tcxruns.h"
#include "exchange/xmlruns.h"

namespace stw {

std::unique_ptr<XmlFormat> FormatOfRoot(QStringView root, XmlRunReader& reader) {
  if (root == QLatin1StringView(kGpxRoot)) return std::make_unique<GpxTracks>(reader);
  if (root == QLatin1StringView(kTcxRoot)) return std::make_unique<TcxActivities>(reader);
  return nullptr;
}

}  // namespace stw
