#pragma once
// The store beside the legacy files: one SQLite file in the data folder that
// holds what the run log's three numbers cannot, starting with which kept
// recording belongs to which run. Rezured.dat stays the truth for the runs
// themselves; a run is linked by what its line holds (RunKeyOf), so a run
// changed outside the program loses its link and nothing else.
//
// Written in transactions, in WAL mode with full sync, so a kill cannot tear
// it. A file that is not a store of ours, is damaged, or comes from a newer
// version is never written: open() says so and the caller sets it aside; one
// that another program holds locked is left alone. Qt-free.

#include "runlog/runrecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace stw {

// The store's schema version, in PRAGMA user_version.
constexpr int kStoreVersion = 1;

// What identifies a run of the log: its date as stored, its time to the second,
// its distance to the tenth and its comment.
std::string RunKeyOf(const RunRecord& run);

// A recording kept in the recordings folder.
struct KeptRecording {
  std::int64_t id = 0;
  std::string digest;        // SHA-256 of the original bytes, in hex
  std::string file;          // its name in the recordings folder
  std::string originalName;  // the name it came in under (an archive's entry name for an entry)
  std::string format;        // "FIT", "TCX" or "GPX"
  std::int64_t bytes = 0;    // the original's size
};

// A run's recording, and which run of the file (session, activity, track) is its.
struct RunLink {
  KeptRecording recording;
  int part = 0;
};

// A pair of shoes the runs are run in.
struct Shoe {
  std::int64_t id = 0;
  std::string name;
  std::string model;      // brand and model
  std::string firstWorn;  // YYYY-MM-DD, or empty when not known
  double retireMiles = 400;
  bool retired = false;
  bool isDefault = false;
  std::string note;

  bool operator==(const Shoe&) const = default;
};

// A run's shoe, by the run's key; shoe 0 takes the run's shoe away.
struct RunShoe {
  std::string runKey;
  std::int64_t shoe = 0;

  bool operator==(const RunShoe&) const = default;
};

enum class StoreProblem { None, NotAStore, Damaged, Newer, Locked, CannotOpen };

class Store {
 public:
  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  Store(Store&& other) noexcept;
  Store& operator=(Store&& other) noexcept;

  // Opens the store at path, making it when there is none. On a problem the
  // store stays closed and message says what is wrong, for the user.
  struct Opened {
    StoreProblem problem = StoreProblem::None;
    std::string message;
  };
  Opened open(const std::string& path);
  bool isOpen() const { return db_ != nullptr; }
  void close();

  // The recording with these bytes, kept before; nothing when there is none.
  std::optional<KeptRecording> recordingWithDigest(const std::string& digest) const;
  // Records a kept recording (or finds the one with its digest) and links each
  // run key given to its part of it, in one transaction. The id, or nothing
  // (and error set) when the store could not be written.
  struct LinkRequest {
    std::string runKey;
    int part = 0;
  };
  std::optional<std::int64_t> keep(const KeptRecording& recording, const std::vector<LinkRequest>& links);
  // Many at once, in one transaction: all or none; the pending keeps they
  // came from are done with in the same transaction.
  struct Keeping {
    KeptRecording recording;
    std::vector<LinkRequest> links;
  };
  bool keepAll(const std::vector<Keeping>& all, const std::vector<std::int64_t>& pendingDone = {});

  // A recording to be kept for a run once its run is in the log: written by
  // Import before the runs, done after them, and done again by the next start
  // when the program ended first, so no run loses the recording it came with.
  struct PendingKeep {
    std::int64_t id = 0;
    std::string path;          // the file imported
    std::string entry;         // the recording's name inside it, when it is an archive
    std::string format;        // "FIT", "TCX", "GPX"
    std::string date;          // "YYYY-MM-DD", for the kept file's name
    std::string runKey;
    int part = 0;
  };
  bool addPending(const std::vector<PendingKeep>& keeps);
  std::vector<PendingKeep> pending() const;
  bool dropPending(const std::vector<std::int64_t>& ids);
  std::vector<std::string> digests() const;

  std::optional<RunLink> linkOf(const std::string& runKey) const;
  std::vector<std::string> linkedKeys() const;
  std::vector<KeptRecording> recordings() const;

  // What belongs to a run (its recording's link, its shoe) moves with it when
  // it changes; a run deleted loses it (its recording stays kept). Each is one
  // transaction; false when it could not be written.
  bool moveLink(const std::string& fromKey, const std::string& toKey);
  bool removeLink(const std::string& runKey);
  bool removeAllLinks();

  // The fastest stretches of race distances inside a kept recording, worked
  // out once and kept: seconds below 0 where the recording is shorter.
  struct BestEffort {
    double meters = 0;
    double seconds = -1;
    double startMeters = 0;
  };
  struct RecordingEfforts {
    std::int64_t recording = 0;
    int part = 0;
    std::vector<BestEffort> efforts;
  };
  // All in one transaction, so a thousand recordings cost one sync.
  bool keepBestEfforts(const std::vector<RecordingEfforts>& all);
  // Forgets them all, to be worked out again (the benchmark's first time).
  bool removeAllBestEfforts();
  // Every link, key and recording, in one read.
  std::vector<std::pair<std::string, RunLink>> links() const;
  // The linked recordings (id and part) whose best efforts are held for every one of the distances.
  std::vector<std::pair<std::int64_t, int>> recordingsWithBestEfforts(const std::vector<double>& meters) const;
  // The best effort over meters of each linked run that has one, by run key.
  std::vector<std::pair<std::string, double>> bestEffortsOfRuns(double meters) const;

  // Copies the store, whole and consistent, to path through SQLite's online backup.
  bool backUpTo(const std::string& path);

  // Shoes. One at most is the default, which new runs get; a shoe made or
  // changed as the default takes that from the one before, and a retired shoe
  // is never the default. Each change is one transaction; the id made, or
  // false / nothing (and error set) when the store could not be written.
  std::optional<std::int64_t> addShoe(const Shoe& shoe);
  bool changeShoe(const Shoe& shoe);
  bool retireShoe(std::int64_t id, bool retired = true);
  // Every shoe, retired ones too, in the order they were made.
  std::vector<Shoe> shoes() const;
  std::optional<Shoe> defaultShoe() const;
  // The run's shoe id, or nothing when it has none.
  std::optional<std::int64_t> shoeOf(const std::string& runKey) const;
  // Every run's shoe, by run key.
  std::vector<RunShoe> runShoes() const;
  // Sets the shoes of many runs in one transaction: all or none.
  bool setShoes(const std::vector<RunShoe>& runs);
  // Grows with every row this connection writes, so a reader can tell that
  // what it read before still stands; 0 while the store is closed.
  std::int64_t changeCount() const;

  // Why the last call that failed did.
  const std::string& error() const { return error_; }

 private:
  bool exec(const char* sql);
  // Within a transaction: the recording's id, found or made, its links written.
  std::optional<std::int64_t> keepOne(const KeptRecording& recording, const std::vector<LinkRequest>& links);
  // Commits a transaction that went well, rolls back one that did not.
  bool finish(bool ok);
  // Inserts the shoe (made gets its id) or, without made, changes it.
  bool writeShoe(const Shoe& shoe, std::int64_t* made);

  sqlite3* db_ = nullptr;
  mutable std::string error_;

 public:
  // Files seen on a watch or in a watched folder, known by the digest of their
  // bytes, so a file is offered once however often its device comes back.
  enum class SeenState { Imported, PassedOver, Refused };
  struct SeenFile {
    std::string digest;  // SHA-256 of the bytes, in hex
    std::int64_t bytes = 0;
    std::string name;    // its name where it was seen
    std::string source;  // the folder or device it was seen on
    SeenState state = SeenState::Imported;
    std::int64_t seenAt = 0;  // seconds since 1970
  };
  std::optional<SeenFile> seenFile(const std::string& digest) const;
  // Records the files, or their new state, in one transaction; false when it could not be written.
  bool markSeen(const std::vector<SeenFile>& files);
  std::vector<SeenFile> seenFiles(SeenState state) const;
  // Forgets the files in that state, so that they are offered again; false when it could not be written.
  bool forgetSeen(SeenState state);
};

}  // namespace stw
