#include "engine/cipher_stages.h"

#include <algorithm>
#include <optional>
#include <span>

#include "cipher/aes_functions.h"
#include "cipher/line_decoder.h"
#include "engine/cipher_layout.h"
#include "engine/stored_extension.h"
#include "engine/swap_layout.h"
#include "platform/binary_file.h"
#include "platform/run_error.h"
#include "platform/text_file.h"

namespace zelmar::engine {
namespace {

// One line of the layout for `text`. strEncrypt fails only when memory runs
// out (a piece is far below its length limit); that is a run-time error, not
// an empty line in the file.
std::string EncryptLine(std::string_view text, const std::string& password) {
  const std::string cipher_text = cipher::strEncrypt(text, password);
  if (cipher_text.empty()) throw platform::RunError(platform::ErrorNumber::kOutOfMemory);
  return cipher::Str2Hex(cipher_text);
}

// The header's checks: false when the file is to be rejected.
bool AcceptHeader(Job& job, const CipherHeader& header) {
  std::optional<std::string> out_ext = FromStoredExtension(header.stored_ext);
  if (!out_ext || !header.piece_len || header.method != job.Method) return false;
  job.out_ext = *out_ext;
  job.cipher_piece_len = *header.piece_len;
  return true;
}

}  // namespace

StageOutcome CipherDecodeStage(Job& job) {
  platform::ErrorTrap& trap = job.trap;
  trap.step = 30;
  job.ResetTempFile(job.temp_cipher_file);
  platform::TextReader reader(job.file_source_full_name);
  reader.set_max_line_length(kMaxCipherLineLength);
  platform::BinaryWriter writer(job.temp_cipher_file);
  cipher::LineDecoder decoder(job.Password);
  std::optional<CipherHeader> header;
  std::string line;
  std::string piece;
  std::int64_t counter = 1;
  std::int64_t hex_read = 0;
  bool short_piece_written = false;

  for (;;) {
    trap.step = 31;
    if (reader.EndOfFile()) break;
    if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
    trap.step = 32;
    reader.ReadLine(line);
    if (line.size() > kMaxCipherLineLength) return StageOutcome::kFailed;
    if (!header) {
      if (!decoder.Decode(line, piece)) return StageOutcome::kFailed;
      trap.step = 33;
      header = ParseCipherHeader(piece);
      if (!AcceptHeader(job, *header)) return StageOutcome::kFailed;
    } else if (!line.empty()) {
      hex_read += static_cast<std::int64_t>(line.size());
      // Only the last piece can be short; a piece longer than the spacing
      // would overwrite the next one.
      if (short_piece_written || !decoder.Decode(line, piece) ||
          piece.size() > static_cast<std::size_t>(job.cipher_piece_len)) {
        return StageOutcome::kFailed;
      }
      short_piece_written = piece.size() < static_cast<std::size_t>(job.cipher_piece_len);
      trap.step = 34;
      writer.Write(counter - job.cipher_piece_len, piece);
      job.indicators.ProgressStep(Bar::kCipher, static_cast<double>(hex_read),
                                  static_cast<double>(job.size));
    }
    counter += job.cipher_piece_len;
  }
  trap.step = 35;
  job.indicators.StageEnd(Bar::kCipher);
  reader.Close();
  writer.Close();
  if (!header) return StageOutcome::kFailed;
  if (job.Method == 2) {
    trap.step = 36;
    const double recorded_size = ParseTailNumber(header->size_field);
    if (recorded_size != static_cast<double>(platform::FileLength(job.temp_cipher_file))) {
      return StageOutcome::kFailed;
    }
  }
  return StageOutcome::kDone;
}

StageOutcome CipherEncodeStage(Job& job) {
  platform::ErrorTrap& trap = job.trap;
  trap.step = 40;
  const std::string& input = job.Method == 3 ? job.temp_swap_file : job.file_source_full_name;
  platform::BinaryReader reader(input);
  platform::TextWriter writer(job.temp_cipher_file);
  const std::int64_t isize = reader.Length();
  const std::int64_t piece_len = job.cipher_piece_len;

  trap.step = 41;
  writer.WriteLine(EncryptLine(
      MakeCipherHeader(ToStoredExtension(job.ext), job.size, job.Method, job.cipher_piece_len),
      job.Password));

  std::string piece(static_cast<std::size_t>(piece_len), '\0');
  // Slots 0 to isize / piece_len: the last is empty when isize is a
  // multiple of the piece length (or 0) and writes no line.
  const std::int64_t slots = isize / piece_len + 1;
  for (std::int64_t i = 0; i < slots; ++i) {
    const std::int64_t pos = i * piece_len + 1;
    std::size_t n = 0;
    if (pos <= isize) {
      trap.step = 42;
      if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
      n = static_cast<std::size_t>(std::min(piece_len, isize - pos + 1));
      trap.step = 43;
      // An input that shrank meanwhile would no longer match the header.
      if (reader.Read(pos, std::span(piece.data(), n)) != n) {
        throw platform::RunError(platform::ErrorNumber::kInputPastEndOfFile);
      }
    }
    trap.step = 44;
    if (!job.YieldAndGoOn()) return StageOutcome::kFailed;
    if (n > 0) {
      trap.step = 45;
      writer.WriteLine(EncryptLine(std::string_view(piece.data(), n), job.Password));
    }
    if (isize > 0) {
      job.indicators.ProgressStep(Bar::kCipher, static_cast<double>(piece_len * i),
                                  static_cast<double>(isize));
    }
  }
  trap.step = 46;
  job.indicators.StageEnd(Bar::kCipher);
  reader.Close();
  writer.Close();
  return StageOutcome::kDone;
}

}  // namespace zelmar::engine
