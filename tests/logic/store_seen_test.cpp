// The store's memory of the files seen on watches and in watched folders.

#include "store/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace stw {
namespace {

namespace fs = std::filesystem;

using Seen = Store::SeenFile;
using State = Store::SeenState;

// Takes the memory of seen files through its life in a real database on disk: files are marked
// under a digest, the store is closed and reopened, one mark is replaced, and marks are listed and
// forgotten by state. The second test makes the same calls on a Store that was never opened. The
// folder carries the process id, so runs side by side do not share a database.
TEST(StoreSeenFiles, RememberedAcrossAReopenAndStateReplaced) {
  const fs::path folder = fs::temp_directory_path() / ("store_seen_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "Stridewise.db").string();
  {
    // The inner scope ends this store before the next one opens the same path, so what is read
    // below came from disk.
    Store store;
    ASSERT_EQ(store.open(path).problem, StoreProblem::None);
    EXPECT_FALSE(store.seenFile("aa").has_value());
    ASSERT_TRUE(store.markSeen({{"aa", 10, "A.FIT", "FR945", State::PassedOver, 100},
                                {"bb", 20, "B.FIT", "FR945", State::Imported, 100},
                                {"cc", 30, "C.FIT", "Downloads", State::Refused, 100}}));
  }
  Store store;
  ASSERT_EQ(store.open(path).problem, StoreProblem::None);
  const auto a = store.seenFile("aa");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->bytes, 10);
  EXPECT_EQ(a->name, "A.FIT");
  EXPECT_EQ(a->source, "FR945");
  EXPECT_EQ(a->state, State::PassedOver);
  EXPECT_EQ(store.seenFile("cc")->state, State::Refused);

  // Seen again and imported: the state changes, the name it was first seen under stays.
  ASSERT_TRUE(store.markSeen({{"aa", 10, "copy.fit", "Downloads", State::Imported, 200}}));
  EXPECT_EQ(store.seenFile("aa")->state, State::Imported);
  EXPECT_EQ(store.seenFile("aa")->name, "A.FIT");
  // The time follows the latest mark, 100 giving way to 200, unlike the name.
  EXPECT_EQ(store.seenFile("aa")->seenAt, 200);

  ASSERT_TRUE(store.markSeen({{"dd", 40, "D.FIT", "FR945", State::PassedOver, 300}}));
  // Only dd counts here: aa left this state when it was marked Imported, which makes aa and bb the
  // two imported.
  ASSERT_EQ(store.seenFiles(State::PassedOver).size(), 1u);
  EXPECT_EQ(store.seenFiles(State::Imported).size(), 2u);
  // Forgetting goes by state, so dd goes while bb (Imported) and cc (Refused) stay.
  ASSERT_TRUE(store.forgetSeen(State::PassedOver));
  EXPECT_FALSE(store.seenFile("dd").has_value());
  EXPECT_TRUE(store.seenFile("bb").has_value());
  EXPECT_TRUE(store.seenFile("cc").has_value());
  fs::remove_all(folder);
}

TEST(StoreSeenFiles, AClosedStoreRemembersNothing) {
  Store store;
  // Without an open database, writes report false and lookups come back empty.
  EXPECT_FALSE(store.markSeen({{"aa", 10, "A.FIT", "FR945", State::Imported, 1}}));
  EXPECT_FALSE(store.seenFile("aa").has_value());
  EXPECT_TRUE(store.seenFiles(State::Imported).empty());
  EXPECT_FALSE(store.forgetSeen(State::Imported));
}

}  // namespace
}  // namespace stw
