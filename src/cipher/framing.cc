// EncryptData, DecryptData and IsInitialized of AES_Class: the message
// framing drawn in framing.h.
#include "cipher/framing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cipher/aes_class.h"
#include "platform/error_trap.h"
#include "platform/run_error.h"

namespace zelmar::cipher {
namespace {

// A byte pointer into a std::string's or a std::vector's storage, so one body serves both result
// types.
template <typename Bytes>
std::uint8_t* BytesOf(Bytes& bytes) {
  return reinterpret_cast<std::uint8_t*>(bytes.data());
}

// Runs body(step) under the error trap named `name` when dialogs is given,
// else swallowing any error silently.
template <typename Body>
void RunTrapped(platform::Dialogs* dialogs, std::string_view name, Body&& body) {
  // The trap runs the body and reports any error itself; passing trap.step lets that report name
  // the last step reached.
  if (dialogs != nullptr) {
    platform::ErrorTrap trap(*dialogs, name);
    trap.Run([&] { body(trap.step); });
    return;
  }
  // On the silent path the step is kept only locally, and any exception leaves the result empty.
  int step = 0;
  try {
    body(step);
  } catch (...) {
  }
}

}  // namespace

bool AES_Class::IsInitialized(std::span<const std::uint8_t> vArray) noexcept {
  // This is false only for a null data pointer with a nonzero size.
  return vArray.data() != nullptr || vArray.empty();
}

void AES_Class::KeyForFraming(std::span<const std::uint8_t> bytPassword) {
  Gkey(kFrameBlockWords, kFrameKeyWords, FramingKey(bytPassword));
}

template <typename Bytes>
Bytes AES_Class::EncryptData(std::span<const std::uint8_t> bytMessage,
                             std::span<const std::uint8_t> bytPassword,
                             platform::Dialogs* dialogs) {
  Bytes result;
  RunTrapped(dialogs, "EncryptData", [&](int& step) {
    step = 1;
    if (!IsInitialized(bytMessage) || !IsInitialized(bytPassword)) return;
    step = 2;
    // The cipher is keyed afresh on each call from the first 32 password bytes.
    KeyForFraming(bytPassword);
    step = 3;
    const std::size_t n = bytMessage.size();
    // Above this bound, n + 4 rounded up to 32 would not fit the signed 32-bit length field.
    if (n > kMaxFramedMessage) throw platform::RunError(platform::ErrorNumber::kOverflow);
    step = 4;
    // The buffer starts zero-filled, so the padding is already in place and only the length and
    // message bytes are written.
    Bytes output(FramedLength(n), 0);
    std::uint8_t* framed = BytesOf(output);
    const auto length = static_cast<std::uint32_t>(n);
    for (std::size_t i = 0; i < kFrameLengthBytes; ++i) {
      // Little-endian: n = 300 (0x12C) gives the bytes 2C 01 00 00.
      framed[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    if (n != 0) std::memcpy(framed + kFrameLengthBytes, bytMessage.data(), n);
    step = 5;
    // Enciphered in place; for n = 60, FramedLength gives 64 bytes, which is 2 blocks.
    EncryptRaw(framed, framed, output.size() / kFrameBlockBytes);
    step = 6;
    // The result is set only after every step has passed, so a throw leaves it empty.
    result = std::move(output);
  });
  return result;
}

template <typename Bytes>
Bytes AES_Class::DecryptData(std::span<const std::uint8_t> bytIn,
                             std::span<const std::uint8_t> bytPassword) noexcept {
  Bytes result;
  RunTrapped(nullptr, "DecryptData", [&](int&) {
    if (!IsInitialized(bytIn) || !IsInitialized(bytPassword)) return;
    const std::size_t size = bytIn.size();
    // Refuses input that is not made of whole blocks before any keying work is done.
    if (size == 0 || size % kFrameBlockBytes != 0) return;
    KeyForFraming(bytPassword);

    // The first block carries the length; a wrong password almost always
    // shows here, before any other block is touched.
    std::array<std::uint8_t, kFrameBlockBytes> block{};
    DecryptRaw(bytIn.data(), block.data(), 1);
    // Read as signed, so a decoded length with its top bit set is negative and is refused on the
    // next line.
    const auto n = static_cast<std::int32_t>(Pack(block[0], block[1], block[2], block[3]));
    // For a 64-byte input, n may range from 1 to 60.
    if (n <= 0 || static_cast<std::size_t>(n) > size - kFrameLengthBytes) return;

    const auto count = static_cast<std::size_t>(n);
    Bytes message(count, 0);
    std::uint8_t* out = BytesOf(message);
    // Block 0 holds at most 28 message bytes after the length. For n = 40: head is 28, rest is 12,
    // whole is 0 and tail is 12.
    const std::size_t head = std::min(count, kFrameBlockBytes - kFrameLengthBytes);
    std::memcpy(out, block.data() + kFrameLengthBytes, head);
    // Blocks that fall wholly inside the message decrypt straight into it;
    // the one holding its end goes through the block buffer.
    const std::size_t rest = count - head;
    const std::size_t whole = rest / kFrameBlockBytes;
    // whole may be 0, and the blocks beyond the message's end are never decrypted.
    DecryptRaw(bytIn.data() + kFrameBlockBytes, out + head, whole);
    const std::size_t tail = rest % kFrameBlockBytes;
    if (tail != 0) {
      // This is the block right after the whole ones; its padding bytes are dropped without being
      // checked.
      DecryptRaw(bytIn.data() + (1 + whole) * kFrameBlockBytes, block.data(), 1);
      std::memcpy(out + head + whole * kFrameBlockBytes, block.data(), tail);
    }
    result = std::move(message);
  });
  return result;
}

// These explicit instantiations keep the template bodies in this file, so only these two result
// types link.
template std::vector<std::uint8_t> AES_Class::EncryptData(std::span<const std::uint8_t>,
                                                          std::span<const std::uint8_t>,
                                                          platform::Dialogs*);
template std::string AES_Class::EncryptData(std::span<const std::uint8_t>,
                                            std::span<const std::uint8_t>, platform::Dialogs*);
template std::vector<std::uint8_t> AES_Class::DecryptData(std::span<const std::uint8_t>,
                                                          std::span<const std::uint8_t>) noexcept;
template std::string AES_Class::DecryptData(std::span<const std::uint8_t>,
                                            std::span<const std::uint8_t>) noexcept;

}  // namespace zelmar::cipher
