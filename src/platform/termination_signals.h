// The requests to end the program that arrive by signal: SIGINT (Ctrl+C),
// SIGTERM (kill, a shut-down of the system) and SIGHUP (the terminal or the
// desktop session went away). Each is a request to stop the running job
// and to leave cleanly, never a reason to die with temporary files left
// behind.
//
// Contract:
// - Install() puts one handler on the three signals. Call it once from the
//   main thread before any other thread starts; later calls do nothing.
// - The handler records the signal's number in a lock-free atomic and
//   writes one byte to a self-pipe; it does nothing else, keeps errno as it
//   found it and never blocks (a full pipe is already readable). It may run
//   on any thread that does not block the signals; the engine's worker
//   threads block them (engine/piece_pipeline.h), so in the command-line
//   driver the main thread receives them.
// - The handler is installed without SA_RESTART: a system call blocked in
//   the thread that receives the signal (a question waiting on the
//   terminal) returns with EINTR.
// - Requested() and Signal() may be read from any thread at any time; they
//   stay set until Reset().
// - ReadFd() is the pipe's read end (non-blocking, close-on-exec), -1
//   before Install() or when no pipe could be made (the flag then works
//   alone). It becomes readable at the first request and stays readable
//   until Drain(), so an event loop may watch it with a level-triggered
//   notifier.
#pragma once

namespace zelmar::platform {

class TerminationSignals {
 public:
  TerminationSignals() = delete;

  static void Install();

  // True once one of the three signals arrived.
  static bool Requested();
  // The number of the first signal that arrived; 0 when none.
  static int Signal();

  static int ReadFd();
  // Reads away the bytes waiting in the pipe; the request stays recorded.
  static void Drain();
  // Forgets the requests received so far and drains the pipe (for tests,
  // and for a program that has answered a request and goes on).
  static void Reset();
};

}  // namespace zelmar::platform
