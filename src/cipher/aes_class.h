// AES_Class: the Rijndael block cipher for blocks and keys of 4, 6 or 8
// 32-bit words, and the message framing built on it.
//
// With 4-word blocks it is AES (FIPS-197); the framing always runs it with
// 8-word (32-byte) blocks, an 8-word key and 14 rounds, which is Rijndael
// with a 256-bit block, not AES-256.
//
// Calling order: Gkey, then any number of Encrypt and Decrypt calls; a later
// Gkey rekeys. The key-independent tables are shared and built at compile
// time (rijndael_tables.h), so Gentables only hands them out. An instance
// owns its key schedule; it is meant for one caller at a time.
//
// Block layout: a block of 4·Nb bytes is Nb words, word j packed
// little-endian from bytes 4j ... 4j+3; word j is column j of the state and
// its low byte is row 0.
//
// The framing (EncryptData, DecryptData, IsInitialized) is implemented in
// framing.cc; its byte layout is drawn in framing.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cipher/rijndael_tables.h"
#include "platform/dialogs.h"

namespace zelmar::cipher {

class AES_Class {
 public:
  static constexpr int kMaxBlockWords = 8;
  static constexpr int kMaxKeyWords = 8;
  // Nb × (Nr + 1) for Nb = 8, Nr = 14.
  static constexpr int kMaxScheduleWords = 120;

  // The key-independent tables (S-boxes, round tables, round constants).
  static const RijndaelTables& Gentables() { return kRijndael; }

  // Key schedule for blocks of Nb words and a key of Nk words, read from
  // key[0 .. 4·Nk - 1]. Rounds becomes 6 + max(Nb, Nk).
  // Throws platform::RunError 5 (invalid call) when Nb or Nk is not 4, 6 or
  // 8, and 9 (subscript out of range) when key holds fewer than 4·Nk bytes;
  // the schedule is then unchanged.
  void Gkey(int Nb, int Nk, std::span<const std::uint8_t> key);

  // Encrypts (decrypts) the block buff[0 .. 4·Nb - 1] in place. Before the
  // first Gkey they do nothing. Throw platform::RunError 9 when buff is
  // shorter than a block, leaving it unchanged.
  void Encrypt(std::span<std::uint8_t> buff) const;
  void Decrypt(std::span<std::uint8_t> buff) const;

  // Encrypt (Decrypt) applied to each block of data in turn, in place
  // (electronic codebook). Throw platform::RunError 9, leaving data
  // unchanged, when its size is not a whole number of blocks.
  void EncryptBlocks(std::span<std::uint8_t> data) const;
  void DecryptBlocks(std::span<std::uint8_t> data) const;

  // The state of the key schedule, for inspection.
  int BlockWords() const { return block_words_; }
  int KeyWords() const { return key_words_; }
  int Rounds() const { return rounds_; }
  // Three source columns per column, for rows 1, 2 and 3: ForwardShifts
  // for the encryption rounds, InverseShifts for the decryption rounds.
  std::span<const std::uint8_t> ForwardShifts() const {
    return std::span(forward_shifts_).first(3 * block_words_);
  }
  std::span<const std::uint8_t> InverseShifts() const {
    return std::span(inverse_shifts_).first(3 * block_words_);
  }
  // Round-key words: Nb × (Rounds + 1) of them.
  std::span<const std::uint32_t> EncryptionKeys() const {
    return std::span(encryption_keys_).first(ScheduleWords());
  }
  // The round keys in reverse round order, InvMixColumns applied to all but
  // the first and the last (the equivalent inverse cipher).
  std::span<const std::uint32_t> DecryptionKeys() const {
    return std::span(decryption_keys_).first(ScheduleWords());
  }

  // --- Framing (framing.cc) ---

  // Whether vArray has bounds. A span always has (an empty one too), so
  // this answers true for every well-formed span; it never throws.
  static bool IsInitialized(std::span<const std::uint8_t> vArray) noexcept;

  // Keys this instance with the first 32 bytes of bytPassword (zero-filled
  // when shorter) and returns the framed, block-encrypted bytMessage:
  // 32·⌈(n + 4) / 32⌉ bytes for a message of n bytes. An empty message
  // gives one block carrying the length 0.
  // On a run-time error (a message too long for the 32-bit length field,
  // memory) returns an empty result and, when dialogs is given, shows the
  // standard error report naming EncryptData; nothing is thrown.
  // Bytes is std::vector<std::uint8_t> or std::string (one char per byte).
  template <typename Bytes = std::vector<std::uint8_t>>
  Bytes EncryptData(std::span<const std::uint8_t> bytMessage,
                    std::span<const std::uint8_t> bytPassword,
                    platform::Dialogs* dialogs = nullptr);

  // Keys this instance as EncryptData does and returns the message framed in
  // bytIn. The result is empty, silently, when bytIn is empty or not a whole
  // number of 32-byte blocks, when the decrypted length field is not between
  // 1 and size - 4 (the usual sign of a wrong password), or on any run-time
  // error. Never throws, never reports.
  template <typename Bytes = std::vector<std::uint8_t>>
  Bytes DecryptData(std::span<const std::uint8_t> bytIn,
                    std::span<const std::uint8_t> bytPassword) noexcept;

 private:
  int ScheduleWords() const { return block_words_ * (rounds_ + 1); }

  // Runs the rounds over `blocks` whole blocks from in to out (which may be
  // the same place). Preconditions: keyed, buffers large enough.
  void EncryptRaw(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const;
  void DecryptRaw(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks) const;
  void KeyForFraming(std::span<const std::uint8_t> bytPassword);

  int key_words_ = 0;
  int block_words_ = 0;
  int rounds_ = 0;
  std::array<std::uint8_t, 3 * kMaxBlockWords> forward_shifts_{};
  std::array<std::uint8_t, 3 * kMaxBlockWords> inverse_shifts_{};
  std::array<std::uint32_t, kMaxScheduleWords> encryption_keys_{};
  std::array<std::uint32_t, kMaxScheduleWords> decryption_keys_{};
};

extern template std::vector<std::uint8_t> AES_Class::EncryptData(std::span<const std::uint8_t>,
                                                                 std::span<const std::uint8_t>,
                                                                 platform::Dialogs*);
extern template std::string AES_Class::EncryptData(std::span<const std::uint8_t>,
                                                   std::span<const std::uint8_t>,
                                                   platform::Dialogs*);
extern template std::vector<std::uint8_t> AES_Class::DecryptData(
    std::span<const std::uint8_t>, std::span<const std::uint8_t>) noexcept;
extern template std::string AES_Class::DecryptData(std::span<const std::uint8_t>,
                                                   std::span<const std::uint8_t>) noexcept;

}  // namespace zelmar::cipher
