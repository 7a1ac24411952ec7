#pragma once
// A run's whole recording, read again from the file it was imported from:
// the same reader the import used finds the same runs in it, and the one
// asked for is read whole. The import itself asks for the totals only and
// never comes here. Links Qt Core only.

#include "exchange/runimport.h"
#include "exchange/runtrack.h"

#include <QString>

#include <optional>
#include <string_view>

namespace stw {

// The recording of the run numbered run (FoundRun::inFile) among those the
// file's reader finds in it; nothing, with why in error, when the file is not
// one of its kind any more, or holds no such run.
std::optional<RunTrack> ReadRunTrack(RecordedIn format, std::string_view bytes, int run, QString* error = nullptr);

}  // namespace stw
