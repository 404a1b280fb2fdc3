#include "engine/piece_pipeline.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <utility>

namespace zelmar::engine {
namespace {

// Blocks the asynchronous signals in the calling thread for its lifetime,
// so that threads started meanwhile inherit the blocked set; the caller's
// own mask comes back afterwards. An interrupt (the command line's cancel)
// thus always lands on the caller's thread, and a write past a file-size
// limit on a worker fails with an error instead of ending the program.
// Faults stay deliverable.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t blocked;
    sigfillset(&blocked);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) {
      sigdelset(&blocked, fault);
    }
    pthread_sigmask(SIG_SETMASK, &blocked, &saved_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

PiecePipeline::PiecePipeline(std::size_t depth, Stage transform, Stage sink)
    : depth_(std::max<std::size_t>(depth, 1)),
      transform_(std::move(transform)),
      sink_(std::move(sink)),
      errors_(depth_) {
  SignalsBlocked blocked;
  transform_thread_ = std::thread(
      [this] { WorkerLoop(transform_, submitted_, transformed_, transform_wakes_, sink_wakes_); });
  try {
    sink_thread_ =
        std::thread([this] { WorkerLoop(sink_, transformed_, sunk_, sink_wakes_, caller_wakes_); });
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    transform_wakes_.notify_all();
    transform_thread_.join();
    throw;
  }
}

PiecePipeline::~PiecePipeline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  transform_wakes_.notify_all();
  sink_wakes_.notify_all();
  transform_thread_.join();
  sink_thread_.join();
}

void PiecePipeline::Submit() {
  {
    std::lock_guard lock(mutex_);
    ++submitted_;
  }
  transform_wakes_.notify_one();
}

std::size_t PiecePipeline::WaitOldest() {
  std::unique_lock lock(mutex_);
  caller_wakes_.wait(lock, [this] { return sunk_ > released_; });
  const std::size_t slot = released_ % depth_;
  if (errors_[slot]) std::rethrow_exception(errors_[slot]);
  return slot;
}

void PiecePipeline::Release() {
  {
    std::lock_guard lock(mutex_);
    errors_[released_ % depth_] = nullptr;
    ++released_;
  }
}

void PiecePipeline::WorkerLoop(const Stage& stage, const std::size_t& ready, std::size_t& done,
                               std::condition_variable& wakes, std::condition_variable& next) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wakes.wait(lock, [&] { return stopping_ || done < ready; });
    if (stopping_) return;
    const std::size_t count = done;
    const std::size_t slot = count % depth_;
    const bool run = count < failed_at_ && !errors_[slot];
    lock.unlock();
    std::exception_ptr error;
    if (run) {
      try {
        stage(slot, stopping_);
      } catch (...) {
        error = std::current_exception();
      }
    }
    lock.lock();
    if (error) {
      errors_[slot] = error;
      failed_at_ = std::min(failed_at_, count);
    }
    ++done;
    next.notify_one();
  }
}

}  // namespace zelmar::engine
