// Where the cipher stages (Method 2 and 3) join Process.
//
// Process calls CipherDecodeStage before the swap stage when decoding, and
// CipherEncodeStage after it when encoding, each only for Method 2 and 3.
// Their contract is that of any stage (engine/job.h):
//  - CipherDecodeStage reads job.file_source_full_name line by line, leaves
//    the deciphered content in job.temp_cipher_file, sets job.out_ext and
//    job.cipher_piece_len from the header, and returns kFailed when a check
//    fails or the user cancels;
//  - CipherEncodeStage reads job.temp_swap_file (Method 3) or the source
//    (Method 2) and writes the cipher layout into job.temp_cipher_file.
// The stages themselves live in their own files; until they are built, the
// definitions beside this header refuse both methods with a run-time error.
#pragma once

#include "engine/job.h"

namespace zelmar::engine {

StageOutcome CipherDecodeStage(Job& job);
StageOutcome CipherEncodeStage(Job& job);

}  // namespace zelmar::engine
