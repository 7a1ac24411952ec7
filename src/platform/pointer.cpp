#include "platform/pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace stw {

namespace {
int g_shape = 0;
// Whether the shape above is ours on the override stack: only that one entry is
// ever changed or removed, so a cursor another part of Qt set stays.
bool g_overridden = false;

Qt::CursorShape QtShape(int shape) {
  switch (shape) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case kHourglass: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    default: return Qt::ArrowCursor;
  }
}
}  // namespace

int MousePointer() { return g_shape; }

void SetMousePointer(int shape) {
  g_shape = shape;
  if (shape == 0) {
    if (g_overridden) QGuiApplication::restoreOverrideCursor();
    g_overridden = false;
  } else if (g_overridden) {
    QGuiApplication::changeOverrideCursor(QCursor(QtShape(shape)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(QtShape(shape)));
    g_overridden = true;
  }
}

HourglassScope::HourglassScope() : saved_(MousePointer()) { SetMousePointer(kHourglass); }
HourglassScope::~HourglassScope() { SetMousePointer(saved_); }

}  // namespace stw
