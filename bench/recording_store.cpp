// Keeps the recording named on the command line in the data folder it runs in,
// linked to the last run of its Rezured.dat: the run whose Run Details
// bench/commands.sh opens.

#include "runlog/runlog.h"
#include "store/keeper.h"
#include "store/store.h"

#include <QFileInfo>
#include <QString>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string Bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: recording_store FILE.gpx\n";
    return 2;
  }
  stw::RunLog log;
  stw::ParseRunLog(Bytes("Rezured.dat"), log);
  const std::string recording = Bytes(argv[1]);
  if (log.runs().empty() || recording.empty()) {
    std::cerr << "recording_store: no runs, or no recording in " << argv[1] << "\n";
    return 1;
  }
  stw::Store store;
  // The program's name for it (storefile.cpp).
  const stw::Store::Opened opened = store.open("Stridewise.db");
  if (opened.problem != stw::StoreProblem::None) {
    std::cerr << "recording_store: " << opened.message << "\n";
    return 1;
  }
  const stw::KeepOutcome kept =
      stw::KeepRecordingFile(store, recording, QFileInfo(QString::fromLocal8Bit(argv[1])).fileName(), "GPX", "2024-03-05");
  if (!kept.error.isEmpty()) {
    std::cerr << "recording_store: " << kept.error.toStdString() << "\n";
    return 1;
  }
  if (!store.keep(kept.recording, {{stw::RunKeyOf(log.runs().back()), 0}})) {
    std::cerr << "recording_store: " << store.error() << "\n";
    return 1;
  }
  std::cout << "the last run's recording: " << argv[1] << "\n";
  return 0;
}
