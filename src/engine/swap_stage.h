// The swap stage of Process (Method 1 and 3).
#pragma once

#include "engine/job.h"

namespace zelmar::engine {

// Encoding: transforms the source piece by piece (job.swap_piece_len) into
// job.temp_swap_file and appends "|" and the tail record.
// Decoding: reads the tail record of the input (the source with Method 1,
// job.temp_cipher_file with Method 3), sets job.out_ext and
// job.swap_piece_len, restores the content into job.temp_swap_file and
// compares checksum and size with the record.
//
// kFailed for a cancel, an empty input, an input without a readable tail, an
// unusable piece length (below 1 or above the 1000-byte buffer with a
// non-empty body) or an extension that is not a file-name part;
// kChecksumFailed on a checksum or size mismatch (a body of another length
// than the record's size field fails before anything is written); kStopped
// when the decoded result's name cannot be made (Job::ResultNameFits). An
// input shorter than its length taken at the start (a source truncated
// meanwhile) is RunError 62, never padded. One yield and, for every full
// piece, one progress step on Bar::kSwap per piece; a stage end on
// Bar::kSwap after the last piece.
StageOutcome SwapStage(Job& job);

}  // namespace zelmar::engine
