// The check after an encoding: the fresh result is decoded once more and
// the decoded bytes are compared with the source. Shared by the window's
// run command and zelmar-cli --verify; each keeps its own messages about
// the outcome and its own choice of deleting the result.
#pragma once

#include <cstdint>
#include <string>

#include "engine/process.h"

namespace zelmar::engine {

enum class VerifyOutcome {
  kVerified,      // decoded, and the bytes equal the source's
  kMismatch,      // decoded, but the bytes differ from the source's
  kDecodeFailed,  // the decoding rejected the result or met an error
  kCancelled,     // the user cancelled the decoding
};

// Decodes `result` (just encoded from `source` with `Method` and
// `password`, Windows-1251 bytes) with Process into a private folder made
// for the call under the environment's temporary folder (see
// PrivateFolder), and compares the decoded copy with `source` byte for
// byte. `Check_method_name` is handed on to the decoding Process call.
//
// Process shows its own messages on the way (a rejected file, a checksum
// error, a cancel) and counts a failed or cancelled decoding in
// context.state.fail_count; VerifyEncoded itself shows nothing. It never
// changes `result` or `source`.
//
// The folder and the decoded copy are removed before the call returns or
// throws, whatever the outcome. Throws RunError when the folder cannot be
// made or a file cannot be read for the comparison.
VerifyOutcome VerifyEncoded(ProcessContext& context, const std::string& password,
                            std::int16_t Method, const std::string& result,
                            const std::string& source, std::int16_t Check_method_name);

// True when the files at `a` and `b` hold the same bytes. Reads both in
// blocks, never whole. Throws RunError when either cannot be read.
bool SameContent(const std::string& a, const std::string& b);

}  // namespace zelmar::engine
