#include "engine/cipher_stages.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <span>
#include <vector>

#include "cipher/line_decoder.h"
#include "cipher/line_encoder.h"
#include "engine/cipher_layout.h"
#include "engine/piece_pipeline.h"
#include "engine/stored_extension.h"
#include "engine/swap_layout.h"
#include "platform/binary_file.h"
#include "platform/run_error.h"
#include "platform/text_file.h"

namespace zelmar::engine {
namespace {

// Both stages run their pieces through a PiecePipeline: the caller's thread
// reads and yields once per piece or line, one thread ciphers, another
// writes. A batch of this many pieces (some 320 KB of content, 640 KB of
// lines) keeps the system calls large and the hand-offs rare; this many
// batches in flight let all three work at once while memory stays a few
// MiB whatever the file's size.
constexpr std::size_t kBatchPieces = 32;
constexpr std::size_t kBatchesInFlight = 4;

// Trap steps, as the report quotes them.
constexpr int kDecodeStart = 30;
constexpr int kDecodeAtEnd = 31;
constexpr int kDecodeRead = 32;
constexpr int kDecodeHeader = 33;
constexpr int kDecodeWrite = 34;
constexpr int kDecodeClose = 35;
constexpr int kDecodeSizeCheck = 36;
constexpr int kEncodeStart = 40;
constexpr int kEncodeHeader = 41;
constexpr int kEncodeReadYield = 42;
constexpr int kEncodeRead = 43;
constexpr int kEncodeWriteYield = 44;
constexpr int kEncodeWrite = 45;
constexpr int kEncodeClose = 46;

// The most bytes a decoding may write for a header whose size field reads
// `recorded_size`: the content itself with Method 2; with Method 3 the swap
// layout, which adds the "|" and a tail record that its reader finds only
// within the last kTailWindow bytes.
std::int64_t OutputLimit(const Job& job, double recorded_size) {
  constexpr double kLargest = 1e18;  // beyond any file; keeps the sum in range
  const double limit = job.Method == kMethodCombo ? recorded_size + kTailWindow : recorded_size;
  return static_cast<std::int64_t>(std::clamp(limit, -1.0, kLargest));
}

// The header's checks: false when the file is to be rejected.
bool AcceptHeader(Job& job, const CipherHeader& header) {
  std::optional<std::string> out_ext = FromStoredExtension(header.stored_ext);
  if (!out_ext || !header.piece_len || header.method != job.Method) return false;
  job.out_ext = *out_ext;
  job.cipher_piece_len = *header.piece_len;
  return true;
}

// Pieces of the input on their way to becoming lines of the layout.
struct EncodeBatch {
  // Pieces back to back, each piece_len long but the input's last.
  std::string pieces;
  std::size_t count = 0;
  // Their lines, each followed by "\r\n", in the first `count` (the
  // transform's; their storage is reused batch after batch).
  std::vector<std::string> lines;
};

// Lines of the layout on their way back to pieces of content.
struct DecodeBatch {
  struct Line {
    std::size_t size;       // digits of the line in `text`
    std::int64_t pos;       // where its piece goes in the output
    std::int64_t hex_read;  // digits of data lines read up to this one
  };
  // Non-empty data lines back to back, without terminators.
  std::string text;
  std::vector<Line> lines;
  // The deciphered pieces of lines [0, accepted), one per line (the
  // transform's; their storage is reused batch after batch); accepted <
  // lines.size() when line `accepted` was rejected.
  std::vector<std::string> pieces;
  std::size_t accepted = 0;
};

// Ciphers every piece of a batch into its line, with the one encoder.
class EncodeTransform {
 public:
  EncodeTransform(cipher::LineEncoder& encoder, std::size_t piece_len)
      : encoder_(&encoder), piece_len_(piece_len) {}

  void operator()(EncodeBatch& batch, const std::atomic<bool>& stopping) {
    if (batch.lines.size() < batch.count) batch.lines.resize(batch.count);
    const std::string_view pieces(batch.pieces);
    for (std::size_t i = 0; i < batch.count; ++i) {
      if (stopping) return;
      std::string& line = batch.lines[i];
      encoder_->Encode(pieces.substr(i * piece_len_, piece_len_), line);
      line.append("\r\n");
    }
  }

 private:
  cipher::LineEncoder* encoder_;
  std::size_t piece_len_;
};

// Deciphers and checks every line of a batch, with the one decoder. Only
// the last piece may be short, none longer than the spacing, which would
// overwrite the next one, and none may end past `output_limit` bytes of
// output, so a damaged file never writes more than its header promises;
// once a line is rejected, nothing more is deciphered.
class DecodeTransform {
 public:
  DecodeTransform(cipher::LineDecoder& decoder, std::size_t piece_len, std::int64_t output_limit)
      : decoder_(&decoder), piece_len_(piece_len), output_limit_(output_limit) {}

  void operator()(DecodeBatch& batch, const std::atomic<bool>& stopping) {
    batch.accepted = 0;
    if (rejected_) return;
    if (batch.pieces.size() < batch.lines.size()) batch.pieces.resize(batch.lines.size());
    std::size_t at = 0;
    for (const DecodeBatch::Line& line : batch.lines) {
      if (stopping) return;
      const std::string_view text(batch.text.data() + at, line.size);
      at += line.size;
      std::string& piece = batch.pieces[batch.accepted];
      if (short_piece_seen_ || !decoder_->Decode(text, piece) || piece.size() > piece_len_ ||
          line.pos - 1 + static_cast<std::int64_t>(piece.size()) > output_limit_) {
        rejected_ = true;
        return;
      }
      short_piece_seen_ = piece.size() < piece_len_;
      ++batch.accepted;
    }
  }

 private:
  cipher::LineDecoder* decoder_;
  std::size_t piece_len_;
  std::int64_t output_limit_;
  bool short_piece_seen_ = false;
  bool rejected_ = false;
};

// Writes the accepted pieces of a batch at their positions, each run of
// pieces that follow one another in the file in one call.
void WriteDecoded(platform::BinaryWriter& writer, const DecodeBatch& batch,
                  const std::atomic<bool>& stopping) {
  const std::span<const std::string> pieces(batch.pieces.data(), batch.accepted);
  for (std::size_t first = 0; first < pieces.size() && !stopping;) {
    std::size_t end = first + 1;
    while (end < pieces.size() &&
           batch.lines[end].pos ==
               batch.lines[end - 1].pos + static_cast<std::int64_t>(pieces[end - 1].size())) {
      ++end;
    }
    writer.WriteGathered(batch.lines[first].pos, pieces.subspan(first, end - first));
    first = end;
  }
}

}  // namespace

StageOutcome CipherDecodeStage(Job& job) {
  platform::ErrorTrap& trap = job.trap;
  trap.step = kDecodeStart;
  job.ResetTempFile(job.temp_cipher_file);
  platform::TextReader reader(job.file_source_full_name);
  reader.set_max_line_length(kMaxCipherLineLength);
  // Pieces go out in gathered writes of a batch each, past any block.
  platform::BinaryWriter writer(job.temp_cipher_file, 0);
  cipher::LineDecoder decoder(job.Password);
  std::optional<CipherHeader> header;
  std::string line;
  std::string piece;
  std::int64_t counter = 1;
  std::int64_t hex_read = 0;
  double recorded_size = 0;  // header field 2
  // Started once the header is accepted; declared after everything its
  // threads use, so they are joined before those go.
  std::optional<BatchPipeline<DecodeBatch>> pipeline;
  DecodeBatch* filling = nullptr;

  // Takes back the oldest batch once written: one progress step per
  // accepted line; false when a line was rejected.
  const auto settle_oldest = [&] {
    trap.step = kDecodeWrite;
    const DecodeBatch& batch = pipeline->Oldest();
    for (std::size_t i = 0; i < batch.accepted; ++i) {
      job.indicators.ProgressStep(Bar::kCipher, static_cast<double>(batch.lines[i].hex_read),
                                  static_cast<double>(job.size));
    }
    const bool accepted = batch.accepted == batch.lines.size();
    pipeline->Release();
    return accepted;
  };
  const auto settle_all = [&] {
    bool accepted = true;
    while (accepted && pipeline && !pipeline->Empty()) accepted = settle_oldest();
    return accepted;
  };
  try {
    for (;;) {
      trap.step = kDecodeAtEnd;
      if (reader.EndOfFile()) break;
      if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
      trap.step = kDecodeRead;
      if (!header) {
        reader.ReadLine(line);
        if (line.size() > kMaxCipherLineLength) return StageOutcome::kFailed;
        if (!decoder.Decode(line, piece)) return StageOutcome::kFailed;
        trap.step = kDecodeHeader;
        header = ParseCipherHeader(piece);
        if (!AcceptHeader(job, *header)) return StageOutcome::kFailed;
        if (!job.ResultNameFits()) return StageOutcome::kStopped;
        // The size field is read here, before any piece is written, to bound
        // the output; a field that is not a number is reported as the size
        // check at the end always reported it.
        trap.step = kDecodeSizeCheck;
        recorded_size = ParseTailNumber(header->size_field);
        trap.step = kDecodeHeader;
        const auto piece_len = static_cast<std::size_t>(job.cipher_piece_len);
        pipeline.emplace(kBatchesInFlight,
                         DecodeTransform(decoder, piece_len, OutputLimit(job, recorded_size)),
                         [&writer](DecodeBatch& batch, const std::atomic<bool>& stopping) {
                           WriteDecoded(writer, batch, stopping);
                         });
      } else {
        if (filling == nullptr) {
          if (pipeline->Full() && !settle_oldest()) return StageOutcome::kFailed;
          filling = &pipeline->Free();
          filling->text.reserve(kBatchPieces * (kMaxCipherLineLength + 1));
          filling->text.clear();
          filling->lines.clear();
        }
        trap.step = kDecodeRead;
        const std::size_t before = filling->text.size();
        reader.AppendLine(filling->text);
        const std::size_t size = filling->text.size() - before;
        // The writer never makes an empty line: one is damage (inserted line
        // breaks), and would otherwise shift every later piece by a whole
        // piece length.
        if (size == 0 || size > kMaxCipherLineLength) {
          settle_all();
          return StageOutcome::kFailed;
        }
        hex_read += static_cast<std::int64_t>(size);
        filling->lines.push_back({size, counter - job.cipher_piece_len, hex_read});
        if (filling->lines.size() == kBatchPieces) {
          pipeline->Submit();
          filling = nullptr;
        }
      }
      counter += job.cipher_piece_len;
    }
    if (filling != nullptr) pipeline->Submit();
    if (!settle_all()) return StageOutcome::kFailed;
  } catch (...) {
    // A run on one thread would have met a rejected or unwritable earlier
    // line before this error.
    const std::exception_ptr error = std::current_exception();
    const int step = trap.step;
    if (!settle_all()) return StageOutcome::kFailed;
    trap.step = step;
    std::rethrow_exception(error);
  }
  trap.step = kDecodeClose;
  job.indicators.StageEnd(Bar::kCipher);
  reader.Close();
  writer.Close();
  if (!header) return StageOutcome::kFailed;
  if (job.Method == kMethodCipher) {
    trap.step = kDecodeSizeCheck;
    if (recorded_size != static_cast<double>(platform::FileLength(job.temp_cipher_file))) {
      return StageOutcome::kFailed;
    }
  }
  return StageOutcome::kDone;
}

StageOutcome CipherEncodeStage(Job& job) {
  platform::ErrorTrap& trap = job.trap;
  trap.step = kEncodeStart;
  const std::string& input =
      job.Method == kMethodCombo ? job.temp_swap_file : job.file_source_full_name;
  const std::int64_t piece_len = job.cipher_piece_len;
  // Batches are read straight into place, without a read-ahead block.
  platform::BinaryReader reader(input, 0);
  platform::TextWriter writer(job.temp_cipher_file);
  // The source is encoded at the length taken when the job began, which the
  // header records: one that grew since is read up to it, one that shrank
  // fails at the first short read. The swap layout of Method 3 is private.
  const std::int64_t isize = job.Method == kMethodCombo ? reader.Length() : job.size;
  cipher::LineEncoder encoder(job.Password);

  trap.step = kEncodeHeader;
  std::string line;
  encoder.Encode(
      MakeCipherHeader(ToStoredExtension(job.ext), job.size, job.Method, job.cipher_piece_len),
      line);
  writer.WriteLine(line);

  // Slots 0 to isize / piece_len: the last is empty when isize is a
  // multiple of the piece length (or 0) and writes no line; the others
  // each hold a piece.
  const std::int64_t pieces = (isize + piece_len - 1) / piece_len;
  std::int64_t slots_read = 0;
  std::int64_t slots_written = 0;
  const auto progress_step = [&] {
    if (isize > 0) {
      job.indicators.ProgressStep(Bar::kCipher, static_cast<double>(piece_len * slots_written),
                                  static_cast<double>(isize));
    }
    ++slots_written;
  };

  BatchPipeline<EncodeBatch> pipeline(
      kBatchesInFlight, EncodeTransform(encoder, static_cast<std::size_t>(piece_len)),
      [&writer](EncodeBatch& batch, const std::atomic<bool>&) {
        writer.WriteLines(std::span(batch.lines.data(), batch.count));
      });
  // Takes back the oldest batch once written: one yield and progress step
  // per slot it held; false on a cancel.
  const auto settle_oldest = [&] {
    trap.step = kEncodeWrite;
    const std::size_t count = pipeline.Oldest().count;
    for (std::size_t i = 0; i < count; ++i) {
      trap.step = kEncodeWriteYield;
      if (!job.YieldAndGoOn()) return false;
      progress_step();
    }
    pipeline.Release();
    return true;
  };

  try {
    while (slots_read < pieces) {
      if (pipeline.Full() && !settle_oldest()) return StageOutcome::kFailed;
      EncodeBatch& batch = pipeline.Free();
      const std::int64_t pos = slots_read * piece_len + 1;
      batch.count =
          static_cast<std::size_t>(std::min<std::int64_t>(kBatchPieces, pieces - slots_read));
      batch.pieces.resize(static_cast<std::size_t>(std::min<std::int64_t>(
          static_cast<std::int64_t>(batch.count) * piece_len, isize - pos + 1)));
      std::size_t got = 0;
      for (std::size_t i = 0; i < batch.count; ++i) {
        trap.step = kEncodeReadYield;
        if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
        trap.step = kEncodeRead;
        // The whole batch at its first piece, in one call.
        if (i == 0) got = reader.Read(pos, std::span(batch.pieces.data(), batch.pieces.size()));
        // An input that shrank meanwhile would no longer match the header.
        const std::size_t piece_end =
            std::min(batch.pieces.size(), (i + 1) * static_cast<std::size_t>(piece_len));
        if (got < piece_end) throw platform::RunError(platform::ErrorNumber::kInputPastEndOfFile);
      }
      slots_read += static_cast<std::int64_t>(batch.count);
      pipeline.Submit();
    }
    while (!pipeline.Empty()) {
      if (!settle_oldest()) return StageOutcome::kFailed;
    }
  } catch (...) {
    // A run on one thread would have met an unwritable earlier line before
    // this error.
    const std::exception_ptr error = std::current_exception();
    const int step = trap.step;
    trap.step = kEncodeWrite;
    pipeline.Drain();
    trap.step = step;
    std::rethrow_exception(error);
  }
  if (isize % piece_len == 0) {
    trap.step = kEncodeWriteYield;
    if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
    progress_step();
  }
  trap.step = kEncodeClose;
  job.indicators.StageEnd(Bar::kCipher);
  reader.Close();
  writer.Close();
  return StageOutcome::kDone;
}

}  // namespace zelmar::engine
