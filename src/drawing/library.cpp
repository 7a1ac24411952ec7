/*
 * Builds the drawing library's table of functions once, on the first call, and hands every caller
 * the same pointer.
 */
#include "drawing/parts.h"

namespace stw::drawing {
namespace {

Api MakeApi() {
  Api api{};
  api.version = kVersion;
  FillChartPart(api);
  FillPrinterPart(api);
  return api;
}

}  // namespace
}  // namespace stw::drawing

extern "C" __attribute__((visibility("default"))) const stw::drawing::Api* stw_drawing_api() {
  static const stw::drawing::Api api = stw::drawing::MakeApi();
  return &api;
}
