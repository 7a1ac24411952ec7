/*
 * Keeps, in one SQLite database, the recordings, their links to runs, the shoes, the files already
 * seen and the best efforts. The runs themselves are not stored here: tables refer to them by the
 * text RunKeyOf makes, so when a run is edited or removed its rows must follow through moveLink or
 * removeLink. open has to succeed first; until then the calls answer with false, nothing, 0 or an
 * empty list. Writes of several statements begin with BEGIN IMMEDIATE and go through finish, which
 * commits them together or rolls them back and leaves the reason in error_.
 */
#include "store/store.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>

namespace stw {

namespace {

// One prepared statement, finalized when it goes.
class Statement {
 public:
  // A failed prepare leaves stmt_ null, which sqlite3_finalize accepts. The failure is remembered
  // in ok_, so callers can chain binds and look only at what step returns.
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return ok_; }
  // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
  // SQLite take its own copy, so the text may be a temporary. After one failed bind the later ones
  // do nothing.
  Statement& bind(int i, const std::string& text) {
    ok_ = ok_ && sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  // A double passed here would be converted to a whole number without an error, 402.7 to 402.
  // Doubles are therefore bound with sqlite3_bind_double on raw().
  Statement& bind(int i, std::int64_t value) {
    ok_ = ok_ && sqlite3_bind_int64(stmt_, i, value) == SQLITE_OK;
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
  std::string text(int column) const {
    // The text is asked for before its byte count, so that the count is that of the converted
    // text. A NULL column reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  sqlite3_stmt* raw() const { return stmt_; }
  // Ready to run again with new values.
  bool reset() { return sqlite3_reset(stmt_) == SQLITE_OK && sqlite3_clear_bindings(stmt_) == SQLITE_OK; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  // False from the first failed prepare or bind on; step then answers SQLITE_MISUSE without
  // running anything.
  bool ok_ = false;
};

// open runs this only on a file with version 0 and no tables. run_key has no foreign key because
// the runs live outside the database, whereas recording and shoe ids are checked, once
// foreign_keys is on. The UNIQUE digest is what the conflict clause in keepOne relies on.
constexpr const char* kSchema = R"sql(
CREATE TABLE recordings(
  id INTEGER PRIMARY KEY,
  digest TEXT NOT NULL UNIQUE,
  file TEXT NOT NULL,
  original_name TEXT NOT NULL,
  format TEXT NOT NULL,
  bytes INTEGER NOT NULL
);
CREATE TABLE run_links(
  run_key TEXT PRIMARY KEY,
  recording INTEGER NOT NULL REFERENCES recordings(id),
  part INTEGER NOT NULL
);
CREATE TABLE pending_keeps(
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL,
  entry TEXT NOT NULL,
  format TEXT NOT NULL,
  date TEXT NOT NULL,
  run_key TEXT NOT NULL,
  part INTEGER NOT NULL
);
CREATE TABLE files_seen(
  digest TEXT PRIMARY KEY,
  bytes INTEGER NOT NULL,
  name TEXT NOT NULL,
  source TEXT NOT NULL,
  state TEXT NOT NULL,
  seen_at INTEGER NOT NULL
);
CREATE TABLE shoes(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  model TEXT NOT NULL DEFAULT '',
  first_worn TEXT NOT NULL DEFAULT '',
  retire_miles REAL NOT NULL DEFAULT 400,
  retired INTEGER NOT NULL DEFAULT 0,
  is_default INTEGER NOT NULL DEFAULT 0,
  note TEXT NOT NULL DEFAULT ''
);
CREATE TABLE run_shoes(
  run_key TEXT PRIMARY KEY,
  shoe INTEGER NOT NULL REFERENCES shoes(id)
);
CREATE TABLE best_efforts(
  recording INTEGER NOT NULL REFERENCES recordings(id),
  part INTEGER NOT NULL,
  meters REAL NOT NULL,
  seconds REAL NOT NULL,
  start_meters REAL NOT NULL,
  PRIMARY KEY(recording, part, meters)
);
)sql";

// The tables whose rows belong to a run of the log, by its key: every change
// of the run log moves or drops them together.
constexpr const char* kRunKeyedTables[] = {"run_links", "run_shoes"};

// RecordingAt reads these by position, so the order here, the order there and the columns spelled
// out in linkOf and links must change together.
constexpr const char* kRecordingColumns = "id, digest, file, original_name, format, bytes";

// first is the column that holds the id. linkOf passes 1 and links passes 2, since their queries
// put other columns ahead of the recording's.
KeptRecording RecordingAt(const Statement& s, int first) {
  return {s.integer(first), s.text(first + 1), s.text(first + 2), s.text(first + 3), s.text(first + 4),
          s.integer(first + 5)};
}

}  // namespace

// Joins month, day, year, time, distance and comment, with a separator between them so that
// neighbouring numbers cannot run together. A run of 25 minutes 30.4 seconds over 3 miles and 2
// tenths gives 1530 and 32. Runs alike in all of these share a key. Stored rows hold this text, so
// any change to its form cuts them off from their runs.
std::string RunKeyOf(const RunRecord& run) {
  // Seconds and tenths are floats in the log; the key takes them as the line
  // shows them, to the second and to the tenth.
  const long long seconds = run.minutes * 60LL + std::llround(run.seconds);
  const long long tenths = run.miles * 10LL + std::llround(run.tenths);
  // Made in one allocation of the key's size: every change of the log makes the
  // keys of all its runs.
  char middle[5 * 21];
  // A long long takes at most 20 characters with its sign, and a separator makes 21. Four of those
  // and the closing separator need 85 of the 105 bytes, so to_chars cannot run out of room.
  char* end = middle;
  for (const long long value : {static_cast<long long>(run.day), static_cast<long long>(run.year), seconds, tenths}) {
    *end++ = '\x1f';
    end = std::to_chars(end, middle + sizeof middle, value).ptr;
  }
  *end++ = '\x1f';
  std::string key;
  key.reserve(run.month.size() + static_cast<std::size_t>(end - middle) + run.comment.size());
  key += run.month;
  key.append(middle, end);
  key += run.comment;
  return key;
}

Store::~Store() { close(); }

// The handle has one owner: the moved-from store is left with null, and its destructor then closes
// nothing.
Store::Store(Store&& other) noexcept : db_(std::exchange(other.db_, nullptr)), error_(std::move(other.error_)) {}

Store& Store::operator=(Store&& other) noexcept {
  // Without this test, moving a store onto itself would close its own database.
  if (this != &other) {
    close();
    db_ = std::exchange(other.db_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

void Store::close() {
  // The v2 close puts off the real closing until the last statement is finalized. open depends on
  // this, as it can fail and close while a Statement is still in scope.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// On success error_ keeps its old text, so it means something only after a failure.
bool Store::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message ? message : sqlite3_errmsg(db_);
  // SQLite allocated the message, so SQLite has to free it; null is accepted.
  sqlite3_free(message);
  return false;
}

// Goes from checks that only read to steps that write: first bytes, version, damage, tables of
// others, and only then the settings and the making of the tables. Each failure closes the
// database again, so db_ is set afterwards only if the whole of it succeeded.
Store::Opened Store::open(const std::string& path) {
  close();
  // SQLite, finding a file it cannot read, may delete a WAL file lying beside
  // it as it closes: a file that does not begin as a database is refused before
  // SQLite sees it, so whatever lies beside it stays for the user.
  if (std::ifstream file(path, std::ios::binary); file) {
    // A SQLite database starts with a header of 100 bytes, whose first 16 are this text with its
    // closing zero, which is why 16 bytes are compared and not 15. A missing file skips the check
    // and an empty one passes it, as SQLite makes a new database of either.
    char head[100] = {};
    file.read(head, sizeof head);
    const std::streamsize got = file.gcount();
    if (got > 0 && (got < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, "SQLite format 3", 16) != 0))
      return {StoreProblem::NotAStore, "it is not a store this program made"};
  }
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
  // Store at the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails. The message belongs to it, so it is
    // copied into the result before the handle is closed.
    Opened result{StoreProblem::CannotOpen, db ? sqlite3_errmsg(db) : "out of memory"};
    sqlite3_close_v2(db);
    return result;
  }
  db_ = db;
  // Another program's write lock is waited for a moment, not for good.
  sqlite3_busy_timeout(db_, 500);
  // message is taken by value, so text from sqlite3_errmsg is copied before close gives up the
  // connection that owns it.
  const auto fail = [this](StoreProblem problem, std::string message) {
    close();
    return Opened{problem, std::move(message)};
  };
  const auto problemOf = [](int code) {
    // An extended code carries its primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517, gives
    // 517 & 0xFF = 5, which is SQLITE_BUSY.
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreProblem::Locked;
    if (primary == SQLITE_NOTADB) return StoreProblem::NotAStore;
    if (primary == SQLITE_CORRUPT) return StoreProblem::Damaged;
    return StoreProblem::CannotOpen;
  };

  // Reading the version is the first read of the file: a file that is not a
  // database, or whose header is torn, fails here.
  int version = 0;
  {
    Statement s(db_, "PRAGMA user_version");
    const int code = s.step();
    if (code != SQLITE_ROW) return fail(problemOf(sqlite3_extended_errcode(db_)), sqlite3_errmsg(db_));
    version = static_cast<int>(s.integer(0));
  }
  // Comes before anything is written, so a newer store is left as it was.
  if (version > kStoreVersion)
    return fail(StoreProblem::Newer, "it was written by a newer version of the program (version " +
                                         std::to_string(version) + ")");
  {
    // Gives a single row "ok" for a sound file, or else rows that describe problems, of which the
    // first goes into the message. It skips the comparison of indexes with their tables that a
    // full integrity check makes.
    Statement s(db_, "PRAGMA quick_check");
    const int code = s.step();
    if (code != SQLITE_ROW) return fail(problemOf(sqlite3_extended_errcode(db_)), sqlite3_errmsg(db_));
    if (s.text(0) != "ok") return fail(StoreProblem::Damaged, "it is damaged (" + s.text(0) + ")");
  }
  if (version == 0) {
    // A file of ours has a version; one without tables is new, one with tables of others' is not ours.
    Statement s(db_, "SELECT count(*) FROM sqlite_schema");
    if (s.step() != SQLITE_ROW) return fail(problemOf(sqlite3_extended_errcode(db_)), sqlite3_errmsg(db_));
    if (s.integer(0) != 0) return fail(StoreProblem::NotAStore, "it holds tables this program did not make");
  }
  // Only a file known to be ours is switched to WAL, which writes its header.
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON"))
    return fail(problemOf(sqlite3_extended_errcode(db_)), error_);

  if (version == 0) {
    // The tables and the version number go in as one transaction. If it is cut short, the file
    // still has version 0 and no tables, and the next open takes it as new.
    const std::string make = std::string("BEGIN IMMEDIATE;") + kSchema + "PRAGMA user_version=" +
                             std::to_string(kStoreVersion) + ";COMMIT;";
    if (!exec(make.c_str())) {
      exec("ROLLBACK");
      return fail(problemOf(sqlite3_extended_errcode(db_)), error_);
    }
  }
  return {};
}

std::optional<KeptRecording> Store::recordingWithDigest(const std::string& digest) const {
  if (!db_) return std::nullopt;
  Statement s(db_, (std::string("SELECT ") + kRecordingColumns + " FROM recordings WHERE digest = ?").c_str());
  s.bind(1, digest);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return RecordingAt(s, 0);
}

// Opens no transaction of its own: the caller must have begun one and must roll back when this
// returns nothing, since the recording may already be inserted when a link fails.
std::optional<std::int64_t> Store::keepOne(const KeptRecording& recording, const std::vector<LinkRequest>& links) {
  {
    // A digest already held keeps its row, with its first file and name, and the statement still
    // ends in SQLITE_DONE.
    Statement s(db_,
                "INSERT INTO recordings(digest, file, original_name, format, bytes) VALUES(?, ?, ?, ?, ?) "
                "ON CONFLICT(digest) DO NOTHING");
    s.bind(1, recording.digest).bind(2, recording.file).bind(3, recording.originalName).bind(4, recording.format);
    s.bind(5, recording.bytes);
    if (s.step() != SQLITE_DONE) return std::nullopt;
  }
  std::int64_t id = 0;
  {
    // The id is looked up because the insert may have added nothing, in which case SQLite's last
    // inserted id would belong to some other row.
    Statement s(db_, "SELECT id FROM recordings WHERE digest = ?");
    s.bind(1, recording.digest);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    id = s.integer(0);
  }
  for (const LinkRequest& link : links) {
    // A run has at most one recording, so a new link replaces the one it had.
    Statement s(db_, "INSERT OR REPLACE INTO run_links(run_key, recording, part) VALUES(?, ?, ?)");
    s.bind(1, link.runKey).bind(2, id).bind(3, link.part);
    if (s.step() != SQLITE_DONE) return std::nullopt;
  }
  return id;
}

std::optional<std::int64_t> Store::keep(const KeptRecording& recording, const std::vector<LinkRequest>& links) {
  if (!db_ || !exec("BEGIN IMMEDIATE")) return std::nullopt;
  const std::optional<std::int64_t> id = keepOne(recording, links);
  // The id is handed out only after the commit; a failed commit rolls back the row it names.
  if (!finish(id.has_value())) return std::nullopt;
  return id;
}

// Recordings are kept and their pending rows dropped in one transaction, so a stop in between can
// neither lose a pending keep nor leave one that is already done. After the first failure the
// remaining statements are not run.
bool Store::keepAll(const std::vector<Keeping>& all, const std::vector<std::int64_t>& pendingDone) {
  if (!db_) return false;
  if (all.empty() && pendingDone.empty()) return true;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const Keeping& one : all) ok = ok && keepOne(one.recording, one.links).has_value();
  for (std::int64_t id : pendingDone) {
    Statement s(db_, "DELETE FROM pending_keeps WHERE id = ?");
    s.bind(1, id);
    ok = ok && s.step() == SQLITE_DONE;
  }
  return finish(ok);
}

bool Store::addPending(const std::vector<PendingKeep>& keeps) {
  if (!db_) return false;
  if (keeps.empty()) return true;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  // The id of a PendingKeep is not used here: SQLite assigns one, and pending() gives it back for
  // keepAll or dropPending.
  for (const PendingKeep& keep : keeps) {
    Statement s(db_, "INSERT INTO pending_keeps(path, entry, format, date, run_key, part) VALUES(?, ?, ?, ?, ?, ?)");
    s.bind(1, keep.path).bind(2, keep.entry).bind(3, keep.format).bind(4, keep.date).bind(5, keep.runKey);
    s.bind(6, static_cast<std::int64_t>(keep.part));
    ok = ok && s.step() == SQLITE_DONE;
  }
  return finish(ok);
}

std::vector<Store::PendingKeep> Store::pending() const {
  std::vector<PendingKeep> all;
  if (!db_) return all;
  Statement s(db_, "SELECT id, path, entry, format, date, run_key, part FROM pending_keeps ORDER BY id");
  while (s.step() == SQLITE_ROW)
    all.push_back({s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), static_cast<int>(s.integer(6))});
  return all;
}

bool Store::dropPending(const std::vector<std::int64_t>& ids) { return keepAll({}, ids); }

std::vector<std::string> Store::digests() const {
  std::vector<std::string> all;
  if (!db_) return all;
  Statement s(db_, "SELECT digest FROM recordings");
  while (s.step() == SQLITE_ROW) all.push_back(s.text(0));
  return all;
}

std::optional<RunLink> Store::linkOf(const std::string& runKey) const {
  if (!db_) return std::nullopt;
  Statement s(db_, "SELECT l.part, r.id, r.digest, r.file, r.original_name, r.format, r.bytes "
                   "FROM run_links l JOIN recordings r ON r.id = l.recording WHERE l.run_key = ?");
  s.bind(1, runKey);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return RunLink{RecordingAt(s, 1), static_cast<int>(s.integer(0))};
}

std::vector<std::string> Store::linkedKeys() const {
  std::vector<std::string> keys;
  if (!db_) return keys;
  Statement s(db_, "SELECT run_key FROM run_links ORDER BY run_key");
  while (s.step() == SQLITE_ROW) keys.push_back(s.text(0));
  return keys;
}

std::vector<KeptRecording> Store::recordings() const {
  std::vector<KeptRecording> all;
  if (!db_) return all;
  Statement s(db_, (std::string("SELECT ") + kRecordingColumns + " FROM recordings ORDER BY id").c_str());
  while (s.step() == SQLITE_ROW) all.push_back(RecordingAt(s, 0));
  return all;
}

// Moves a run's rows in each run-keyed table within one transaction, so its recording and its shoe
// cannot end up under different keys.
bool Store::moveLink(const std::string& fromKey, const std::string& toKey) {
  if (!db_) return false;
  // More than a shortcut: with equal keys the delete below would find its own row and remove it.
  if (fromKey == toKey) return true;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const char* table : kRunKeyedTables) {
    // The run it now matches may have had rows of its own: the moved ones win.
    const std::string t = table;
    // run_key is the primary key, so the target's row must go before the update can take its
    // place. It goes only if there is a row to move: when the old key has a shoe but no recording,
    // the target loses its shoe and keeps its recording.
    Statement drop(db_, ("DELETE FROM " + t + " WHERE run_key = ? AND EXISTS (SELECT 1 FROM " + t +
                         " WHERE run_key = ?)").c_str());
    drop.bind(1, toKey).bind(2, fromKey);
    Statement move(db_, ("UPDATE " + t + " SET run_key = ? WHERE run_key = ?").c_str());
    move.bind(1, toKey).bind(2, fromKey);
    ok = ok && drop.step() == SQLITE_DONE && move.step() == SQLITE_DONE;
  }
  return finish(ok);
}

// Takes away the links only; the recording and the shoe stay. A key without rows counts as
// success.
bool Store::removeLink(const std::string& runKey) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const char* table : kRunKeyedTables) {
    Statement s(db_, ("DELETE FROM " + std::string(table) + " WHERE run_key = ?").c_str());
    s.bind(1, runKey);
    ok = ok && s.step() == SQLITE_DONE;
  }
  return finish(ok);
}

bool Store::removeAllLinks() {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const char* table : kRunKeyedTables) ok = ok && exec(("DELETE FROM " + std::string(table)).c_str());
  return finish(ok);
}

// Ends the transaction its caller began. A COMMIT that fails can leave the transaction open, so
// that case goes on to the rollback too; exec has by then put its reason in error_.
bool Store::finish(bool ok) {
  if (ok && exec("COMMIT")) return true;
  if (!ok) error_ = sqlite3_errmsg(db_);
  // ROLLBACK fails when SQLite has already rolled back by itself, and exec would then overwrite
  // error_. The first reason is saved and put back.
  const std::string why = error_;
  exec("ROLLBACK");
  error_ = why;
  return false;
}

bool Store::keepBestEfforts(const std::vector<RecordingEfforts>& all) {
  if (!db_) return false;
  if (all.empty()) return true;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const RecordingEfforts& one : all)
    for (const BestEffort& effort : one.efforts) {
      // Recording, part and distance make up the primary key, so efforts worked out again replace
      // the earlier ones.
      Statement s(db_, "INSERT OR REPLACE INTO best_efforts(recording, part, meters, seconds, start_meters) "
                       "VALUES(?, ?, ?, ?, ?)");
      s.bind(1, one.recording).bind(2, static_cast<std::int64_t>(one.part));
      // ok() is tested first, as raw() may be null after a failed prepare.
      ok = ok && s.ok() && sqlite3_bind_double(s.raw(), 3, effort.meters) == SQLITE_OK &&
           sqlite3_bind_double(s.raw(), 4, effort.seconds) == SQLITE_OK &&
           sqlite3_bind_double(s.raw(), 5, effort.startMeters) == SQLITE_OK && s.step() == SQLITE_DONE;
    }
  return finish(ok);
}

bool Store::removeAllBestEfforts() { return db_ && exec("DELETE FROM best_efforts"); }

std::vector<std::pair<std::string, RunLink>> Store::links() const {
  std::vector<std::pair<std::string, RunLink>> all;
  if (!db_) return all;
  Statement s(db_, "SELECT l.run_key, l.part, r.id, r.digest, r.file, r.original_name, r.format, r.bytes "
                   "FROM run_links l JOIN recordings r ON r.id = l.recording ORDER BY l.run_key");
  while (s.step() == SQLITE_ROW) all.push_back({s.text(0), RunLink{RecordingAt(s, 2), static_cast<int>(s.integer(1))}});
  return all;
}

// Finds the recording parts that have a row for each of the given distances. For 1000 and 5000 the
// wanted count is 2, so a part with only 1000 is left out. The distances must differ from one
// another, since the count compares distinct values with the length of the list, and each must be
// the very double that was stored.
std::vector<std::pair<std::int64_t, int>> Store::recordingsWithBestEfforts(const std::vector<double>& meters) const {
  std::vector<std::pair<std::int64_t, int>> held;
  if (!db_ || meters.empty()) return held;
  std::string in;
  for (std::size_t i = 0; i < meters.size(); ++i) in += i ? ", ?" : "?";
  Statement s(db_, ("SELECT recording, part FROM best_efforts WHERE meters IN (" + in +
                    ") GROUP BY recording, part HAVING COUNT(DISTINCT meters) = ?")
                       .c_str());
  for (std::size_t i = 0; i < meters.size(); ++i) sqlite3_bind_double(s.raw(), static_cast<int>(i) + 1, meters[i]);
  // The wanted count is the parameter after the distances: number 3 when there are two of them.
  s.bind(static_cast<int>(meters.size()) + 1, static_cast<std::int64_t>(meters.size()));
  while (s.step() == SQLITE_ROW) held.push_back({s.integer(0), static_cast<int>(s.integer(1))});
  return held;
}

// Matches on recording and part, since one recording can hold several parts. Efforts with seconds
// below 0 are left out here, yet recordingsWithBestEfforts still counts them as held.
std::vector<std::pair<std::string, double>> Store::bestEffortsOfRuns(double meters) const {
  std::vector<std::pair<std::string, double>> efforts;
  if (!db_) return efforts;
  Statement s(db_, "SELECT l.run_key, e.seconds FROM run_links l JOIN best_efforts e ON e.recording = l.recording "
                   "AND e.part = l.part WHERE e.meters = ? AND e.seconds >= 0");
  sqlite3_bind_double(s.raw(), 1, meters);
  while (s.step() == SQLITE_ROW) efforts.push_back({s.text(0), sqlite3_column_double(s.raw(), 1)});
  return efforts;
}

bool Store::backUpTo(const std::string& path) {
  if (!db_) return false;
  sqlite3* target = nullptr;
  if (sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error_ = target ? sqlite3_errmsg(target) : "out of memory";
    sqlite3_close_v2(target);
    return false;
  }
  // The backup reads through the open connection, so it includes changes still in the WAL file,
  // which a plain copy of the database file would miss. What the target held is replaced.
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
  bool ok = backup != nullptr;
  if (backup) {
    // -1 copies all the pages in one step. Errors of the copy are recorded on the target's
    // connection, so the message below is read from there before it is closed.
    ok = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
  }
  if (!ok) error_ = sqlite3_errmsg(target);
  sqlite3_close_v2(target);
  return ok;
}

namespace {

// ShoeAt reads these by position, so the two must change together.
constexpr const char* kShoeColumns = "id, name, model, first_worn, retire_miles, retired, is_default, note";

Shoe ShoeAt(sqlite3_stmt* stmt) {
  const auto text = [stmt](int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  };
  return {sqlite3_column_int64(stmt, 0), text(1), text(2), text(3), sqlite3_column_double(stmt, 4),
          sqlite3_column_int64(stmt, 5) != 0, sqlite3_column_int64(stmt, 6) != 0, text(7)};
}

}  // namespace

// made decides between the two uses: with a pointer the shoe is inserted and its new id goes
// there, and with null the row of shoe.id is updated.
bool Store::writeShoe(const Shoe& shoe, std::int64_t* made) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  // A retired shoe is never written as the default, even if both flags are set.
  const bool isDefault = shoe.isDefault && !shoe.retired;
  bool ok = true;
  // Clears the flag on the other shoes first, so that at most one is the default. A failure
  // further on rolls this back too.
  if (isDefault) ok = exec("UPDATE shoes SET is_default = 0");
  sqlite3_stmt* stmt = nullptr;
  const char* sql = made ? "INSERT INTO shoes(name, model, first_worn, retire_miles, retired, is_default, note) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"
                         : "UPDATE shoes SET name = ?1, model = ?2, first_worn = ?3, retire_miles = ?4, retired = ?5, "
                           "is_default = ?6, note = ?7 WHERE id = ?8";
  ok = ok && sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(stmt, 1, shoe.name.data(), static_cast<int>(shoe.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, shoe.model.data(), static_cast<int>(shoe.model.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, shoe.firstWorn.data(), static_cast<int>(shoe.firstWorn.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(stmt, 4, shoe.retireMiles);
    sqlite3_bind_int(stmt, 5, shoe.retired ? 1 : 0);
    sqlite3_bind_int(stmt, 6, isDefault ? 1 : 0);
    sqlite3_bind_text(stmt, 7, shoe.note.data(), static_cast<int>(shoe.note.size()), SQLITE_TRANSIENT);
    if (!made) sqlite3_bind_int64(stmt, 8, shoe.id);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  // An UPDATE that matches no row still succeeds, so only the count of changed rows shows that the
  // id is unknown. error_ is set after the rollback because exec may write to it.
  if (ok && !made && sqlite3_changes(db_) == 0) {
    sqlite3_finalize(stmt);
    exec("ROLLBACK");
    error_ = "there is no shoe " + std::to_string(shoe.id);
    return false;
  }
  sqlite3_finalize(stmt);
  // Set before the commit, so the value counts only if finish succeeds; addShoe drops it
  // otherwise.
  if (ok && made) *made = sqlite3_last_insert_rowid(db_);
  return finish(ok);
}

std::optional<std::int64_t> Store::addShoe(const Shoe& shoe) {
  std::int64_t id = 0;
  if (!writeShoe(shoe, &id)) return std::nullopt;
  return id;
}

bool Store::changeShoe(const Shoe& shoe) { return writeShoe(shoe, nullptr); }

bool Store::retireShoe(std::int64_t id, bool retired) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  // Retiring a shoe also takes the default from it. Bringing it back leaves is_default as it is,
  // so it does not become the default again by itself.
  Statement s(db_, "UPDATE shoes SET retired = ?, is_default = CASE WHEN ? THEN 0 ELSE is_default END WHERE id = ?");
  s.bind(1, std::int64_t{retired}).bind(2, std::int64_t{retired}).bind(3, id);
  const bool ok = s.step() == SQLITE_DONE;
  if (ok && sqlite3_changes(db_) == 0) {
    exec("ROLLBACK");
    error_ = "there is no shoe " + std::to_string(id);
    return false;
  }
  return finish(ok);
}

std::vector<Shoe> Store::shoes() const {
  std::vector<Shoe> all;
  if (!db_) return all;
  sqlite3_stmt* stmt = nullptr;
  // The order by id is what makes the lowest id win when ShoesNamed meets two shoes of one name.
  const std::string sql = std::string("SELECT ") + kShoeColumns + " FROM shoes ORDER BY id";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return all;
  while (sqlite3_step(stmt) == SQLITE_ROW) all.push_back(ShoeAt(stmt));
  sqlite3_finalize(stmt);
  return all;
}

std::optional<Shoe> Store::defaultShoe() const {
  // The list is a temporary that lasts as long as the loop, so the shoe can be moved out of it.
  for (Shoe& shoe : shoes())
    if (shoe.isDefault) return std::move(shoe);
  return std::nullopt;
}

std::optional<std::int64_t> Store::shoeOf(const std::string& runKey) const {
  if (!db_) return std::nullopt;
  Statement s(db_, "SELECT shoe FROM run_shoes WHERE run_key = ?");
  s.bind(1, runKey);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return s.integer(0);
}

std::vector<RunShoe> Store::runShoes() const {
  std::vector<RunShoe> all;
  if (!db_) return all;
  Statement s(db_, "SELECT run_key, shoe FROM run_shoes ORDER BY run_key");
  while (s.step() == SQLITE_ROW) all.push_back({s.text(0), s.integer(1)});
  return all;
}

// Counts rows changed through this connection alone and starts again from 0 with each open, so
// only two readings from the same opening can be compared.
std::int64_t Store::changeCount() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

// Gives each run its shoe, or takes its link away where the shoe is 0. An id that is not in shoes
// breaks the foreign key and undoes the whole list. If a key comes twice, the later entry wins.
bool Store::setShoes(const std::vector<RunShoe>& runs) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  {
    // The two statements are prepared once and reused, and the block finalizes them before finish
    // ends the transaction.
    Statement put(db_, "INSERT OR REPLACE INTO run_shoes(run_key, shoe) VALUES(?, ?)");
    Statement drop(db_, "DELETE FROM run_shoes WHERE run_key = ?");
    ok = put.ok() && drop.ok();
    for (const RunShoe& run : runs) {
      if (!ok) break;
      Statement& s = run.shoe ? put : drop;
      s.bind(1, run.runKey);
      if (run.shoe) s.bind(2, run.shoe);
      // SQLite refuses new values on a statement that has been stepped and not reset, so the reset
      // has to come before the next run.
      ok = s.step() == SQLITE_DONE && s.reset();
    }
  }
  return finish(ok);
}

namespace {

// These words are stored in files_seen and compared there, so changing one would leave the rows
// already written out of seenFiles and forgetSeen.
const char* SeenStateName(Store::SeenState state) {
  switch (state) {
    case Store::SeenState::Imported: return "imported";
    case Store::SeenState::PassedOver: return "passed over";
    case Store::SeenState::Refused: return "refused";
  }
  return "refused";
}

// Text it does not know reads as Refused, matching the fallback in SeenStateName.
Store::SeenState SeenStateNamed(const std::string& name) {
  if (name == "imported") return Store::SeenState::Imported;
  if (name == "passed over") return Store::SeenState::PassedOver;
  return Store::SeenState::Refused;
}

// SeenFileAt reads these by position.
constexpr const char* kSeenColumns = "digest, bytes, name, source, state, seen_at";

Store::SeenFile SeenFileAt(const Statement& s) {
  return {s.text(0), s.integer(1), s.text(2), s.text(3), SeenStateNamed(s.text(4)), s.integer(5)};
}

}  // namespace

std::optional<Store::SeenFile> Store::seenFile(const std::string& digest) const {
  if (!db_) return std::nullopt;
  Statement s(db_, (std::string("SELECT ") + kSeenColumns + " FROM files_seen WHERE digest = ?").c_str());
  s.bind(1, digest);
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return SeenFileAt(s);
}

bool Store::markSeen(const std::vector<SeenFile>& files) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const SeenFile& file : files) {
    // For a digest already known only the state and the time change; the name and source stay
    // those of the first sighting.
    Statement s(db_,
                "INSERT INTO files_seen(digest, bytes, name, source, state, seen_at) VALUES(?, ?, ?, ?, ?, ?) "
                "ON CONFLICT(digest) DO UPDATE SET state = excluded.state, seen_at = excluded.seen_at");
    s.bind(1, file.digest).bind(2, file.bytes).bind(3, file.name).bind(4, file.source);
    s.bind(5, std::string(SeenStateName(file.state))).bind(6, file.seenAt);
    if (s.step() != SQLITE_DONE) {
      ok = false;
      break;
    }
  }
  return finish(ok);
}

std::vector<Store::SeenFile> Store::seenFiles(SeenState state) const {
  std::vector<SeenFile> files;
  if (!db_) return files;
  Statement s(db_, (std::string("SELECT ") + kSeenColumns + " FROM files_seen WHERE state = ? ORDER BY seen_at, name").c_str());
  s.bind(1, std::string(SeenStateName(state)));
  while (s.step() == SQLITE_ROW) files.push_back(SeenFileAt(s));
  return files;
}

bool Store::forgetSeen(SeenState state) {
  if (!db_) return false;
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement s(db_, "DELETE FROM files_seen WHERE state = ?");
  s.bind(1, std::string(SeenStateName(state)));
  // Finding nothing to delete counts as success as well.
  return finish(s.step() == SQLITE_DONE);
}

}  // namespace stw
