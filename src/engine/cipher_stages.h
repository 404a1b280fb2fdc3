// The cipher stages of Process (Method 2 and 3): content to the cipher
// layout (engine/cipher_layout.h) and back, one 10000-byte piece per line.
//
// Process calls CipherDecodeStage before the swap stage when decoding, and
// CipherEncodeStage after it when encoding, each only for Method 2 and 3.
// Both follow the contract of every stage (engine/job.h): one yield and
// cancel test per line read, per piece read and per piece written; kFailed
// on a cancel or a failed check; RunError for run-time errors. Both stream:
// memory stays the same whatever the file's size.
//
// Both use two worker threads (engine/piece_pipeline.h): the caller's thread
// reads, yields, tests the cancel request and moves the indicators; one
// worker ciphers or deciphers batches of pieces, the other writes them. A
// cancel is seen at the next piece's yield. The yields for pieces written
// and the progress steps come when their batch is back from the writer, a
// few batches behind the reading. An error on a worker (a failed write,
// memory) is raised on the caller's thread with the trap step of the
// write, and a rejected line fails the stage, each in the order a run on
// one thread would meet them. Both workers are joined before the stage
// returns or throws.
#pragma once

#include "engine/job.h"

namespace zelmar::engine {

// Reads job.file_source_full_name line by line and leaves the deciphered
// content in job.temp_cipher_file (emptied first): with Method 2 the
// source's content, with Method 3 its swap-layout file. Sets job.out_ext
// (UTF-8) and job.cipher_piece_len from the header.
//
// kFailed when the file has no header line; when the header or any later
// line is not a line the writer makes (an empty line included) or does not
// decipher under job.Password (cipher::LineDecoder); when the header's
// method field differs from job.Method, its piece length is not a number
// from 1 to 10000, or its extension is not a file-name part; when a
// deciphered piece is longer than the piece length, or a short piece is
// followed by another one; when a piece would end past the header's size
// field (Method 2) or past it and kTailWindow more bytes for the swap
// layout's separator and tail record (Method 3), so a damaged file never
// makes it write more than its header promises; and, with Method 2, when
// the deciphered length differs from the header's size field. kStopped when
// the decoded result's name cannot be made (Job::ResultNameFits). A header
// with fewer than five fields, or a method or size field that is not a
// number, is a RunError (9 or 13). One progress step on Bar::kCipher per
// data line (hexadecimal digits read so far out of the file's length) and
// a stage end after the last line.
StageOutcome CipherDecodeStage(Job& job);

// Reads job.temp_swap_file (Method 3) or the source (Method 2, up to job.size,
// its length when the job began: RunError 62 when it has shrunk since) piece
// by piece and writes the cipher layout into job.temp_cipher_file: the header
// first (the source's extension as stored_extension.h stores it, the
// source's size job.size, job.Method, job.cipher_piece_len), then one line
// per piece. Each slot of the input (pieces 0 to input length / piece
// length) makes one progress step on Bar::kCipher when the input is not
// empty (piece length * slot out of the input length); a stage end follows.
StageOutcome CipherEncodeStage(Job& job);

}  // namespace zelmar::engine
