// The pipeline on its own: order, hand-back of stage errors, tear-down while
// the threads are busy.
#include "engine/piece_pipeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelmar::engine {
namespace {

struct Numbers {
  int value = 0;
  int transformed = 0;
  int sunk = 0;
  std::thread::id transform_thread;
  std::thread::id sink_thread;
};

// A stage that takes a varying while, so that the threads overtake one
// another in every way the hand-offs allow.
void Dawdle(int value) {
  std::this_thread::sleep_for(std::chrono::microseconds((value * 37) % 200));
}

TEST(PiecePipelineTest, BatchesComeBackInOrderThroughBothStagesOffTheCallersThread) {
  for (std::size_t depth : {1, 2, 4}) {
    std::vector<int> sunk;  // touched by the sink thread only until the end
    BatchPipeline<Numbers> pipeline(
        depth,
        [](Numbers& n, const std::atomic<bool>&) {
          Dawdle(n.value);
          n.transformed = n.value * 2;
          n.transform_thread = std::this_thread::get_id();
        },
        [&sunk](Numbers& n, const std::atomic<bool>&) {
          Dawdle(n.value + 1);
          n.sunk = n.transformed + 1;
          n.sink_thread = std::this_thread::get_id();
          sunk.push_back(n.value);
        });
    std::vector<int> seen;
    const auto take = [&] {
      const Numbers& n = pipeline.Oldest();
      EXPECT_EQ(n.sunk, n.value * 2 + 1);
      EXPECT_NE(n.transform_thread, std::this_thread::get_id());
      EXPECT_NE(n.sink_thread, std::this_thread::get_id());
      EXPECT_NE(n.sink_thread, n.transform_thread);
      seen.push_back(n.value);
      pipeline.Release();
    };
    constexpr int kBatches = 100;
    for (int i = 0; i < kBatches; ++i) {
      if (pipeline.Full()) take();
      pipeline.Free().value = i;
      pipeline.Submit();
    }
    while (!pipeline.Empty()) take();
    std::vector<int> expected(kBatches);
    for (int i = 0; i < kBatches; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(seen, expected) << depth;
    EXPECT_EQ(sunk, expected) << depth;
  }
}

TEST(PiecePipelineTest, AStagesErrorComesBackWithItsBatchAfterTheEarlierOnes) {
  constexpr int kFailing = 5;
  for (const bool transform_throws : {true, false}) {
    // Calls on batches after the failing one, per stage.
    std::atomic<int> transforms_after{0};
    std::atomic<int> sinks_after{0};
    const auto stage = [](std::atomic<int>& after, bool throws) {
      return [&after, throws](Numbers& n, const std::atomic<bool>&) {
        if (n.value > kFailing) ++after;
        if (throws && n.value == kFailing) throw std::runtime_error("batch 5");
        n.sunk = n.value;
      };
    };
    BatchPipeline<Numbers> pipeline(3, stage(transforms_after, transform_throws),
                                    stage(sinks_after, !transform_throws));
    std::vector<int> seen;
    int submitted = 0;
    for (bool thrown = false; !thrown;) {
      if (!pipeline.Full() && submitted < 20) {
        pipeline.Free().value = submitted++;
        pipeline.Submit();
        continue;
      }
      try {
        seen.push_back(pipeline.Oldest().sunk);
        pipeline.Release();
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "batch 5");
        thrown = true;
      }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4})) << transform_throws;
    // The transform may have run ahead of a failing sink, never past its own
    // failure; the sink never runs after a failure.
    if (transform_throws) {
      EXPECT_EQ(transforms_after, 0);
    }
    EXPECT_EQ(sinks_after, 0) << transform_throws;
  }
}

TEST(PiecePipelineTest, TearingDownStopsBusyStagesAndJoins) {
  std::atomic<int> started{0};
  std::atomic<bool> saw_stop{false};
  {
    BatchPipeline<Numbers> pipeline(
        2,
        [&](Numbers&, const std::atomic<bool>& stopping) {
          ++started;
          // A long batch: only the stop request ends it.
          while (!stopping) std::this_thread::yield();
          saw_stop = true;
        },
        [](Numbers&, const std::atomic<bool>&) { ADD_FAILURE() << "sink after a stop"; });
    pipeline.Free();
    pipeline.Submit();
    pipeline.Free();
    pipeline.Submit();
    while (started == 0) std::this_thread::yield();
  }  // the caller leaves early, as on a cancel
  EXPECT_TRUE(saw_stop);
  EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace zelmar::engine
