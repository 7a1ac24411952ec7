// Whether the run log holds a change its file does not: set by a store that
// fails, cleared by the next that succeeds, by the retry, and by a load or a clear.

#include "runlog/runlog.h"

#include <gtest/gtest.h>

#include <deque>

namespace stw {
namespace {

const RunRecord kRun{"March ", 5, 1995, 25, 0, 3, 0, "", "T"};

TEST(RunLogStore, TracksWhatTheFileDoesNotHold) {
  RunLog log;
  EXPECT_FALSE(log.unsavedChanges());
  ASSERT_TRUE(log.add(kRun));
  EXPECT_FALSE(log.unsavedChanges()) << "a log without a store has nothing to save to";

  std::deque<bool> results;
  int stores = 0;
  log.setStore([&](RunLog&) {
    ++stores;
    bool ok = results.front();
    results.pop_front();
    return ok;
  });
  results = {false};
  ASSERT_TRUE(log.add(kRun));
  EXPECT_TRUE(log.unsavedChanges());
  results = {false, true};
  EXPECT_FALSE(log.storeLog());
  EXPECT_TRUE(log.unsavedChanges());
  EXPECT_TRUE(log.storeLog());
  EXPECT_FALSE(log.unsavedChanges());
  EXPECT_EQ(stores, 3);

  // A refused change stores nothing and changes nothing.
  results = {false};
  ASSERT_TRUE(log.remove(1));
  ASSERT_TRUE(log.unsavedChanges());
  EXPECT_FALSE(log.remove(99));
  EXPECT_TRUE(log.unsavedChanges());
  results = {true};
  ASSERT_TRUE(log.replace(1, kRun));
  EXPECT_FALSE(log.unsavedChanges());

  results = {false};
  ASSERT_TRUE(log.addMany({kRun, kRun}));
  ASSERT_TRUE(log.unsavedChanges());
  log.clear();  // after its file was emptied
  EXPECT_FALSE(log.unsavedChanges());
  results = {false};
  ASSERT_TRUE(log.add(kRun));
  log.load(std::vector<RunRecord>{kRun});
  EXPECT_FALSE(log.unsavedChanges());
}

}  // namespace
}  // namespace stw
