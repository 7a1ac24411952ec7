#pragma once

// Start-up work that the first windows wait for but that needs no window: the
// font configuration, and the choice of a face for each classic font. Begun on
// a thread of its own, it runs while the main thread connects to the window
// system and builds the title window, instead of before the first text is drawn.

#include <thread>

namespace stw {

class StartupWarmUp {
 public:
  // Before the application object: reads the font configuration.
  StartupWarmUp();
  ~StartupWarmUp();
  StartupWarmUp(const StartupWarmUp&) = delete;
  StartupWarmUp& operator=(const StartupWarmUp&) = delete;

  // Once the application object exists and the classic faces are mapped:
  // resolves each classic font, so that the windows' first texts find the
  // font database filled and each face's fallbacks chosen.
  void ResolveClassicFonts();

  // Waits for what is still running. Before the application object goes: the
  // fonts are its own.
  void Finish();

 private:
  std::thread worker_;
};

}  // namespace stw
