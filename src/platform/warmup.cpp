#include "platform/warmup.h"

#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace stw {

StartupWarmUp::StartupWarmUp() : worker_([] { FcInit(); }) {}

StartupWarmUp::~StartupWarmUp() { Finish(); }

void StartupWarmUp::Finish() {
  if (worker_.joinable()) worker_.join();
}

void StartupWarmUp::ResolveClassicFonts() {
  std::thread configuration = std::move(worker_);
  worker_ = std::thread([configuration = std::move(configuration)]() mutable {
    if (configuration.joinable()) configuration.join();
    // The font database is shared between threads and keeps each face's
    // fallbacks once chosen; the font engines made here are this thread's own
    // and go with it.
    QFontDatabase::families();
    for (const ClassicFace& face : kClassicFaces) QFontMetrics(ClassicFont(face.name, 8.25)).height();
  });
}

}  // namespace stw
