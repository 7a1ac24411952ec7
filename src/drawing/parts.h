#pragma once
// The two halves of the drawing library, each filling its part of the table.

#include "platform/drawingapi.h"

namespace stw::drawing {

void FillChartPart(Api& api);
void FillPrinterPart(Api& api);

}  // namespace stw::drawing
