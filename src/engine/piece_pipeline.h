// A bounded, order-keeping conveyor that lets a stage of Process use a
// second core: the caller's thread fills batches of pieces (reading, and
// yielding to the event loop once per piece), a transform thread works on
// each batch (e.g. ciphers and hexes it), a sink thread finishes it (e.g.
// writes it), and the batch comes back to the caller, who sees batches in
// exactly the order it submitted them.
//
//   BatchPipeline<Lines> pipeline(kDepth, transform, sink);
//   while (more) {
//     if (pipeline.Full()) Consume(pipeline.Oldest()), pipeline.Release();
//     Fill(pipeline.Free());
//     pipeline.Submit();
//   }
//   while (!pipeline.Empty()) Consume(pipeline.Oldest()), pipeline.Release();
//
// Contract:
//  - At most `depth` batches are in flight (submitted, not yet released);
//    the batches are made once and recycled, so memory stays the same
//    however many pass through. Free() hands back a batch with whatever it
//    held before; the filler resets what it uses.
//  - The transform runs on one thread and the sink on another, each over
//    the batches one at a time in submission order; a batch reaches the
//    sink only after its transform. Neither is called on the caller's
//    thread, so stage functions must not touch the window or the
//    indicators. The transform and the sink may keep state across batches.
//  - An exception thrown by a stage function is kept with its batch and
//    rethrown by Oldest() when that batch's turn comes, on the caller's
//    thread; batches submitted before it are delivered normally. Once a
//    stage has thrown on a batch, neither stage starts on that batch or a
//    later one (a call already under way, of the transform running ahead of
//    a failing sink, ends as usual).
//  - Destruction (also on an exception or an early return of the caller)
//    asks both threads to stop, waits until the stage calls in progress
//    return, and joins them: no thread outlives the pipeline. Long stage
//    functions poll the `stopping` flag they are given, between pieces, to
//    return early; what a batch holds after such a return is never looked
//    at.
//  - The caller's thread alone calls the public functions. The workers block
//    the process's asynchronous signals, which stay with the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelmar::engine {

// The untyped core: slot numbers, the two threads and their hand-offs.
class PiecePipeline {
 public:
  // Runs a stage on the batch in `slot`; `stopping` turns true when the
  // pipeline is being torn down.
  using Stage = std::function<void(std::size_t slot, const std::atomic<bool>& stopping)>;

  // Starts the two threads. depth >= 1.
  PiecePipeline(std::size_t depth, Stage transform, Stage sink);
  ~PiecePipeline();
  PiecePipeline(const PiecePipeline&) = delete;
  PiecePipeline& operator=(const PiecePipeline&) = delete;

  std::size_t depth() const { return depth_; }
  // Batches submitted and not yet released.
  std::size_t InFlight() const { return submitted_ - released_; }

  // The slot the next Submit() hands on. Precondition: InFlight() < depth().
  std::size_t FreeSlot() const { return submitted_ % depth_; }
  void Submit();

  // Waits until the oldest batch in flight has passed both stages and
  // returns its slot, or rethrows what a stage threw on it.
  // Precondition: InFlight() > 0.
  std::size_t WaitOldest();
  // The oldest batch's slot is free again. Precondition: InFlight() > 0.
  void Release();

 private:
  // Until stopped: waits for the next batch a worker may take (its count
  // `done` is below `ready`), runs `stage` on it unless a stage threw on it
  // or an earlier batch, and counts it in `done`.
  // `wakes` is the worker's own signal, `next` the one of whoever takes the
  // batch after it.
  void WorkerLoop(const Stage& stage, const std::size_t& ready, std::size_t& done,
                  std::condition_variable& wakes, std::condition_variable& next);

  const std::size_t depth_;
  const Stage transform_;
  const Stage sink_;

  std::mutex mutex_;
  // Each waiter has its own signal: a batch for the transform, one for the
  // sink, a finished batch for the caller.
  std::condition_variable transform_wakes_;
  std::condition_variable sink_wakes_;
  std::condition_variable caller_wakes_;
  // Monotonic counts of batches: submitted by the caller, through the
  // transform, through the sink, released by the caller. Written under
  // mutex_; submitted_ and released_ are written by the caller's thread only.
  std::size_t submitted_ = 0;
  std::size_t transformed_ = 0;
  std::size_t sunk_ = 0;
  std::size_t released_ = 0;
  // What a stage threw on each slot's current batch.
  std::vector<std::exception_ptr> errors_;
  // The count of the first batch a stage threw on (no throw: the largest
  // count): it and later batches pass both stages untouched.
  std::size_t failed_at_ = static_cast<std::size_t>(-1);
  std::atomic<bool> stopping_{false};

  std::thread transform_thread_;
  std::thread sink_thread_;
};

// The typed face: `depth` batches of type Batch, with the stage functions
// taking the batch itself.
template <typename Batch>
class BatchPipeline {
 public:
  using Stage = std::function<void(Batch& batch, const std::atomic<bool>& stopping)>;

  BatchPipeline(std::size_t depth, Stage transform, Stage sink)
      : batches_(depth),
        core_(
            depth,
            [this, transform = std::move(transform)](std::size_t slot,
                                                     const std::atomic<bool>& stopping) {
              transform(batches_[slot], stopping);
            },
            [this, sink = std::move(sink)](std::size_t slot, const std::atomic<bool>& stopping) {
              sink(batches_[slot], stopping);
            }) {}

  bool Full() const { return core_.InFlight() == core_.depth(); }
  bool Empty() const { return core_.InFlight() == 0; }

  // The batch to fill next. Precondition: !Full().
  Batch& Free() { return batches_[core_.FreeSlot()]; }
  void Submit() { core_.Submit(); }

  // The oldest batch in flight once both stages are done with it; rethrows
  // a stage's exception. Precondition: !Empty().
  Batch& Oldest() { return batches_[core_.WaitOldest()]; }
  void Release() { core_.Release(); }

  // Releases every batch in flight, oldest first, unseen, once both stages
  // are done with it; rethrows the first exception a stage threw (that
  // batch and later ones stay in flight).
  void Drain() {
    while (!Empty()) {
      Oldest();
      Release();
    }
  }

 private:
  // Declared before core_: the threads are joined before the batches go.
  std::vector<Batch> batches_;
  PiecePipeline core_;
};

}  // namespace zelmar::engine
