#include "engine/swap_stage.h"

#include <algorithm>
#include <optional>

#include "engine/formula.h"
#include "engine/stored_extension.h"
#include "engine/swap_layout.h"
#include "platform/aligned_buffer.h"
#include "platform/binary_file.h"
#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

// The bytes read and written at a time: whole pieces up to this much. Small
// enough that a block stays in the processor's second-level cache from the
// read through the exchange to the write, large enough that the system
// calls cost nothing next to the copies.
constexpr std::int64_t kSwapBlockSize = 256 * 1024;

// Reads the tail of `input`; nullopt when the file is not a swap layout.
std::optional<TailRecord> ReadTail(const std::string& input, std::int64_t length) {
  const std::int64_t window = std::min(length, kTailWindow);
  std::string last(static_cast<std::size_t>(window), '\0');
  platform::BinaryReader reader(input, last.size());
  // A file that shrank since its length was taken would place the body
  // wrongly: reading past its end is a run-time error.
  if (reader.Read(length - window + 1, last) != last.size()) {
    throw platform::RunError(platform::ErrorNumber::kInputPastEndOfFile);
  }
  return ParseTailRecord(last, length);
}

}  // namespace

StageOutcome SwapStage(Job& job) {
  platform::ErrorTrap& trap = job.trap;
  const std::string& input = job.encoding() || job.Method == kMethodSwap ? job.file_source_full_name
                                                                         : job.temp_cipher_file;
  std::int64_t content_size = job.size;
  std::optional<TailRecord> tail;
  double recorded_crc = 0;

  if (!job.encoding()) {
    trap.step = 20;
    const std::int64_t length = platform::FileLength(input);
    if (length == 0) return StageOutcome::kFailed;
    trap.step = 21;
    tail = ReadTail(input, length);
    if (!tail) return StageOutcome::kFailed;
    std::optional<std::string> out_ext = FromStoredExtension(tail->stored_ext);
    if (!out_ext) return StageOutcome::kFailed;
    job.out_ext = *out_ext;
    content_size = tail->content_size;
    // A length outside the buffer would never advance or overrun it.
    if (content_size > 0 && (tail->piece_len < 1 || tail->piece_len > kSwapBufferSize)) {
      return StageOutcome::kFailed;
    }
    job.swap_piece_len = static_cast<std::int32_t>(tail->piece_len);
    trap.step = 27;
    recorded_crc = ParseCleanedTailNumber(tail->crc_field) / kCrcFactor;
    trap.step = 28;
    if (!tail->size_field) throw platform::RunError(platform::ErrorNumber::kSubscriptOutOfRange);
    const double recorded_size = ParseCleanedTailNumber(*tail->size_field) / kSizeFactor;
    // A body of another length than the record's can only fail the size
    // comparison at the end: fail now, before anything is written.
    if (recorded_size != static_cast<double>(content_size)) return StageOutcome::kChecksumFailed;
    if (!job.ResultNameFits()) return StageOutcome::kStopped;
  }

  trap.step = 22;
  // The piece is a logical unit (one yield, one exchange, one progress step);
  // the file is read and written in blocks of whole pieces, straight between
  // the files and one aligned buffer in which the pieces are exchanged.
  platform::BinaryReader reader(input, 0);
  platform::BinaryWriter writer(job.temp_swap_file, 0);
  const std::int64_t piece_len = job.swap_piece_len;
  const std::int64_t block_len =
      content_size > 0 ? piece_len * std::max<std::int64_t>(1, kSwapBlockSize / piece_len) : 0;
  platform::AlignedBuffer block(static_cast<std::size_t>(block_len));
  for (std::int64_t block_pos = 1; block_pos <= content_size; block_pos += block_len) {
    const auto block_n =
        static_cast<std::size_t>(std::min(block_len, content_size - block_pos + 1));
    trap.step = 24;
    // An input that shrank since its length was taken (a source truncated
    // while it is encoded) is a run-time error: padding the missing bytes
    // would deliver a result that no longer holds the source. One that grew
    // is read up to the length taken at the start.
    if (reader.Read(block_pos, std::span(block.data(), block_n)) != block_n) {
      throw platform::RunError(platform::ErrorNumber::kInputPastEndOfFile);
    }
    for (std::size_t at = 0; at < block_n; at += static_cast<std::size_t>(piece_len)) {
      trap.step = 23;
      if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
      const std::size_t n = std::min(static_cast<std::size_t>(piece_len), block_n - at);
      char* piece = block.data() + at;
      Formula(std::string_view(piece, n), static_cast<std::int32_t>(n), job.type_work,
              job.state.crc_sum, std::span(piece, n));
      if (static_cast<std::int64_t>(n) < piece_len) break;
      job.indicators.ProgressStep(Bar::kSwap,
                                  static_cast<double>(block_pos) + static_cast<double>(at),
                                  static_cast<double>(content_size));
    }
    trap.step = 25;
    writer.Write(block_pos, std::string_view(block.data(), block_n));
  }
  job.indicators.StageEnd(Bar::kSwap);

  if (!job.encoding()) {
    trap.step = 26;
    reader.Close();
    writer.Close();
    trap.step = 28;
    const auto restored_size = platform::FileLength(job.temp_swap_file);
    if (recorded_crc != job.state.crc_sum || restored_size != content_size) {
      return StageOutcome::kChecksumFailed;
    }
    return StageOutcome::kDone;
  }
  trap.step = 29;
  writer.Write(content_size + 1, MakeTailRecord(ToStoredExtension(job.ext), job.state.crc_sum,
                                                job.swap_piece_len, content_size));
  reader.Close();
  writer.Close();
  return StageOutcome::kDone;
}

}  // namespace zelmar::engine
