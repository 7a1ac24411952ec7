// The XML formats the import reads, by their root element.

#include "exchange/gpxruns.h"
#include "exchange/tcxruns.h"
#include "exchange/xmlruns.h"

namespace stw {

std::unique_ptr<XmlFormat> FormatOfRoot(std::string_view root, XmlRunReader& reader) {
  if (root == kGpxRoot) return std::make_unique<GpxTracks>(reader);
  if (root == kTcxRoot) return std::make_unique<TcxActivities>(reader);
  return nullptr;
}

}  // namespace stw
