/*
 * Checks that JobSystem::Run calls the job once for every index, returns only when the work is
 * done, and hands a job's exception to the caller. The table varies count and batch size, and the
 * last test also shows that the system still works after a failure.
 */
#include "platform/core/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/row_name.h"

namespace arhome {
namespace {

struct JobCase {
  const char* name;
  int count;
  int batch;
};
void PrintTo(const JobCase& c, std::ostream* os) { *os << c.name; }

class JobRanges : public ::testing::TestWithParam<JobCase> {};

// Each index writes only its own slot, so a plain vector is the result table.
TEST_P(JobRanges, RunEveryIndexExactlyOnceBeforeReturning) {
  Engine engine;
  auto& jobs = engine.Service<JobSystem>();
  std::vector<int> runs(static_cast<std::size_t>(GetParam().count), 0);
  // Adding i + 1 makes even index 0 leave a mark. After three rounds slot i holds 3 * (i + 1), so
  // a skipped or repeated call changes the sum.
  for (int round = 0; round < 3; ++round)
    jobs.Run(GetParam().count, GetParam().batch, [&](int i) { runs[static_cast<std::size_t>(i)] += i + 1; });
  for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 3 * static_cast<int>(i + 1)) << "index " << i;
}

// 1000 indices in batches of 64 make 15 full batches and one of 40. With the largest int as batch
// size, rounding up by count + batch - 1 would overflow an int.
INSTANTIATE_TEST_SUITE_P(Jobs, JobRanges,
                         ::testing::Values(JobCase{"Empty", 0, 64}, JobCase{"One", 1, 64},
                                           JobCase{"PartialLastBatch", 1000, 64}, JobCase{"BatchesOfOne", 257, 1},
                                           JobCase{"ZeroBatchMeansOne", 10, 0},
                                           JobCase{"BatchBeyondAnyIndex", 100, std::numeric_limits<int>::max()}),
                         RowName());

TEST(Jobs, AnExceptionIsRaisedOnTheSchedulingThreadAfterEveryBatchEnded) {
  Engine engine;
  auto& jobs = engine.Service<JobSystem>();
  std::atomic<int> ran{0};
  EXPECT_THROW(jobs.Run(640, 64,
                        [&](int i) {
                          // Counted before the throw, so the failing batch adds indices 0 to 3 and
                          // skips 60: 9 * 64 + 4 = 580. The counter is atomic because batches may
                          // run on different threads.
                          ++ran;
                          if (i == 3) throw std::runtime_error("bad pixel");
                        }),
               std::runtime_error);
  // Only the failing batch stops early; the other nine ran whole.
  EXPECT_EQ(ran.load(), 640 - 60);
  std::atomic<int> after{0};
  jobs.Run(5, 2, [&](int) { ++after; });  // the next job runs as usual
  EXPECT_EQ(after.load(), 5);
  EXPECT_GE(jobs.workerCount(), 1);
}

}  // namespace
}  // namespace arhome
