#pragma once
// What both statistics windows say when the log holds no run yet. Qt-free.

namespace stw {

inline constexpr const char* kNoRunsYetText =
    "There are no runs in the log yet. Add a run first, then look at its statistics.";

}  // namespace stw
