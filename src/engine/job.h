// The working values of one Process call, shared by its stages.
//
// A stage is a function `StageOutcome Stage(Job& job)`. It opens its own
// input and output (as locals, so they close on every exit), sets
// job.trap.step before each statement that can fail, calls YieldAndGoOn()
// once per piece or line and returns kFailed as soon as it returns false,
// and throws RunError for run-time errors (Process's error trap reports
// them). It never shows the failure messages itself: Process does that for
// the outcome it returns.
#pragma once

#include <cstdint>
#include <string>

#include "engine/indicator_ops.h"
#include "engine/processing_state.h"
#include "engine/work_codes.h"
#include "platform/error_trap.h"
#include "platform/platform.h"
#include "platform/unique_file.h"

namespace zelmar::engine {

inline constexpr std::int16_t kCipherPieceLen = 10000;

enum class StageOutcome {
  kDone,            // go on with the next stage
  kFailed,          // cancelled, or a decoding check failed: the failure path
  kChecksumFailed,  // decoded content differs from the record: checksum path
  kStopped,         // the job cannot deliver and has said why: clean up, no count
};

struct Job {
  platform::Platform& platform;
  ProcessingState& state;
  IndicatorOps& indicators;
  platform::ErrorTrap& trap;
  // The temporary files this call created; all are deleted when it ends.
  platform::OwnedFiles& temp_files;

  // Parameters of the call.
  std::int16_t type_work;
  const std::string& Password;  // Windows-1251 bytes
  std::int16_t Method;
  const std::string& file_source_full_name;
  std::string file_target_path{};
  std::int16_t Check_method_name = 0;
  std::int16_t Check_rewrite = 0;

  // base and ext: the source's file name split at its last "." (UTF-8).
  std::string base{};
  std::string ext{};
  // The source's length in bytes.
  std::int64_t size = 0;
  // The delivered file's extension (UTF-8): "zlm" when encoding, the stored
  // one when decoding.
  std::string out_ext{};
  // Private (0600) temporary files, created empty by Process for the stages
  // that need them ("" otherwise). The one the last stage writes is the
  // result: it lies in the destination folder under the hidden name
  // .base.XXXXXX.part and is renamed to the target at delivery. The other,
  // the swap layout of Method 3, lies in the TEMP folder as base.XXXXXX.tmp
  // (encoding) or base.XXXXXX.tmp2 (decoding).
  std::string temp_swap_file{};
  std::string temp_cipher_file{};
  std::int32_t swap_piece_len = 0;
  std::int16_t cipher_piece_len = kCipherPieceLen;

  bool encoding() const { return type_work == kEncode; }
  bool uses_swap() const { return Method == kMethodSwap || Method == kMethodCombo; }
  bool uses_cipher() const { return Method == kMethodCipher || Method == kMethodCombo; }

  // Lets pending events run, then tests the cancel request: true to go on.
  bool YieldAndGoOn() {
    platform.pump.Yield();
    return !platform.cancel.CancelRequested();
  }

  // Whether the result's name, as delivery will choose it from out_ext, fits
  // the destination's limit on name length: the first choice, and the first
  // numbered one when that may be needed (the first choice is taken and may
  // not, or might not, be replaced). Shows "Слишком длинное имя файла: "
  // and the name when it does not. Called before any work, as soon as
  // out_ext is known.
  bool ResultNameFits();

  // Empties a temporary file of this call (its earlier content is dropped
  // before a stage writes it anew). Does nothing for "".
  void ResetTempFile(const std::string& path);
};

}  // namespace zelmar::engine
