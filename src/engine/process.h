// Process: encodes or decodes one file with one of the three methods.
#pragma once

#include <cstdint>
#include <string>

#include "engine/indicator_ops.h"
#include "engine/processing_state.h"
#include "engine/work_codes.h"
#include "platform/platform.h"

namespace zelmar::engine {

// What a job runs with: the platform services, the window's processing state
// and its indicators. The caller owns all three; Process keeps no reference
// after it returns.
struct ProcessContext {
  platform::Platform& platform;
  ProcessingState& state;
  IndicatorOps& indicators;
};

// Encodes (type_work 0) or decodes (type_work 1) file_source_full_name into
// the folder file_target_path (which ends in the native separator) with
// Method 1 (swap), 2 (cipher) or 3 (swap, then cipher). Password is
// Windows-1251 bytes; Method 1 ignores it. Check_method_name non-zero puts
// the method's suffix into an encoded result's name; Check_rewrite non-zero
// overwrites an existing result without asking.
//
// Returns the full path of the delivered file, or "" when the job was
// cancelled, failed a check, met a run-time error or could not name its
// result (each reported to the user through the platform's dialogs). The
// source is never changed. While the job runs, the destination folder holds
// one hidden private file (.base.XXXXXX.part) that becomes the result by a
// rename when the job succeeds and is deleted on every other exit, the error
// trap included: nothing partial ever stands under the result's name.
//
// Naming: a source without an extension comes back without a trailing dot.
// A result name longer than the destination's file system takes (the
// method's suffix, and "_1" when the first choice is taken and may not be
// replaced, counted) stops the job before any work with "Слишком длинное
// имя файла: " and the name; the private names are shortened instead.
// Delivery replaces a file only when the user agreed (the question answered
// Yes, or Check_rewrite); otherwise it never replaces one, even one another
// program puts there meanwhile: the result then takes the next free
// numbered name.
std::string Process(ProcessContext& context, std::int16_t type_work, const std::string& Password,
                    std::int16_t Method, const std::string& file_source_full_name,
                    const std::string& file_target_path, std::int16_t Check_method_name,
                    std::int16_t Check_rewrite);

}  // namespace zelmar::engine
