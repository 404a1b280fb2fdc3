/*
 * Tests the frame that AES_Class::EncryptData builds: a 4-byte little-endian length, the message
 * and zero bytes up to a multiple of 32, encrypted block by block under a key made from the first
 * 32 password bytes, with missing bytes set to zero. RawFrame and CipherWithLengthField bypass the
 * framing with the same key, so a test can read a frame or forge its length field. DecryptData
 * returns empty on a wrong size or a length field outside 1 to size minus 4, without reporting. An
 * overlong message is refused before any of it is read, and a dialog is shown only when one is
 * passed.
 */
#include "cipher/framing.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <random>

#include "cipher/aes_class.h"
#include "platform/testing/fake_dialogs.h"
#include "test_bytes.h"

namespace zelmar::cipher {
namespace {

using testing::AsBytes;
using testing::Bytes;
using testing::RandomBytes;
using testing::ToHex;
using zelmar::testing::FakeDialogs;

// The framed plaintext behind a ciphertext, decrypted block by block with
// the password's key but not unframed.
Bytes RawFrame(const Bytes& cipher, std::string_view password) {
  Bytes key(32, 0);
  // Only the first 32 password bytes reach the key, and the rest of the key stays zero, matching
  // the key DecryptData builds.
  std::memcpy(key.data(), password.data(), std::min<std::size_t>(password.size(), 32));
  AES_Class aes;
  aes.Gkey(8, 8, key);
  Bytes frame = cipher;
  // Decrypts in place and leaves the length field and padding in the result.
  aes.DecryptBlocks(frame);
  return frame;
}

// A ciphertext of `blocks` blocks whose length field says n.
Bytes CipherWithLengthField(std::int32_t n, std::size_t blocks, std::string_view password) {
  // The 0x77 fill stands for message and padding alike, so an accepted frame must read back as n
  // bytes of 0x77.
  Bytes frame(32 * blocks, 0x77);
  // Written in host byte order, which gives the frame's byte order on the little-endian host the
  // comment assumes.
  std::memcpy(frame.data(), &n, 4);  // little-endian host
  Bytes key(32, 0);
  std::memcpy(key.data(), password.data(), std::min<std::size_t>(password.size(), 32));
  AES_Class aes;
  aes.Gkey(8, 8, key);
  aes.EncryptBlocks(frame);
  return frame;
}

Bytes Encrypt(const Bytes& message, std::string_view password) {
  // A fresh AES_Class for each call, so no key state carries over from one call to the next.
  return AES_Class().EncryptData(message, AsBytes(password));
}

Bytes Decrypt(const Bytes& cipher, std::string_view password) {
  return AES_Class().DecryptData(cipher, AsBytes(password));
}

TEST(Framing, FramesLengthMessageAndZeroPadding) {
  const struct {
    std::size_t n;
    std::size_t cipher_size;
  } cases[] = {{0, 32}, {1, 32}, {3, 32}, {28, 32}, {29, 64}, {60, 64}, {61, 96}, {10000, 10016}};
  std::mt19937 rng(11);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(FramedLength(c.n), c.cipher_size);
    const Bytes message = RandomBytes(rng, c.n);
    const Bytes cipher = Encrypt(message, "secret");
    ASSERT_EQ(cipher.size(), c.cipher_size);

    const Bytes frame = RawFrame(cipher, "secret");
    Bytes expected(c.cipher_size, 0);
    const auto n = static_cast<std::uint32_t>(c.n);
    std::memcpy(expected.data(), &n, 4);
    // The expected frame: length field, message from offset 4, and zeros in the rest.
    std::copy(message.begin(), message.end(), expected.begin() + 4);
    EXPECT_EQ(ToHex(frame), ToHex(expected));

    EXPECT_EQ(Decrypt(cipher, "secret"), message);  // empty for n = 0 as well
  }
}

// Generated once with libmcrypt "rijndael-256", ECB, over the frame
// 03 00 00 00 'a' 'b' 'c' and 25 zero bytes.
TEST(Framing, AbcKnownAnswers) {
  EXPECT_EQ(ToHex(Encrypt({'a', 'b', 'c'}, "password")),
            "5FA411C16DDE13D56B238EADB604AE8C4BBB5952299D45566F3D50AA4F609AE1");
  // The empty password is the all-zero key.
  EXPECT_EQ(ToHex(Encrypt({'a', 'b', 'c'}, "")),
            "9CCFC09FEDF3312E13D422CAF869593A316A408BBB02309B14640422DF410D62");
  EXPECT_EQ(ToHex(RawFrame(Encrypt({'a', 'b', 'c'}, ""), std::string(32, '\0'))),
            "0300000061626300000000000000000000000000000000000000000000000000");
}

// A password longer than 32 bytes gives the same key as its first 32 bytes, in both directions.
TEST(Framing, OnlyTheFirst32PasswordBytesCount) {
  const std::string password32 = "0123456789abcdefghijklmnopqrstuv";
  const std::string longer = password32 + "wxyz";
  const Bytes message = {'p', 'i', 'e', 'c', 'e', 0, 0xFF};
  EXPECT_EQ(Encrypt(message, password32), Encrypt(message, longer));
  EXPECT_EQ(Decrypt(Encrypt(message, longer), password32), message);
  EXPECT_EQ(Decrypt(Encrypt(message, password32), longer), message);
  // Missing bytes are zero bytes: "abc" and "abc\0" are the same key.
  EXPECT_EQ(Encrypt(message, "abc"), Encrypt(message, std::string_view("abc\0", 4)));
  // Changing only the 32nd byte changes the cipher, so that byte still counts.
  EXPECT_NE(Encrypt(message, password32), Encrypt(message, "0123456789abcdefghijklmnopqrstuV"));
}

TEST(Framing, SameInputSameCipherAndEqualBlocksShow) {
  // 104 framed bytes round up to 128; frame bytes 32 to 95 are all 'z', so blocks 1 and 2 have the
  // same plaintext and, block by block, the same ciphertext.
  const Bytes message(100, 'z');  // frame blocks 1 and 2 are both 32 'z'
  const Bytes first = Encrypt(message, "k");
  EXPECT_EQ(first, Encrypt(message, "k"));
  ASSERT_EQ(first.size(), 128u);
  EXPECT_TRUE(std::equal(first.begin() + 32, first.begin() + 64, first.begin() + 64));
}

TEST(Framing, DecryptRejectsBadSizesSilently) {
  // 40 + 4 = 44 rounds up to 64 bytes.
  const Bytes good = Encrypt(Bytes(40, 1), "pw");
  ASSERT_EQ(good.size(), 64u);
  EXPECT_TRUE(Decrypt({}, "pw").empty());
  // 33 bytes is not a whole number of blocks.
  EXPECT_TRUE(Decrypt(Bytes(33, 0), "pw").empty());
  EXPECT_TRUE(Decrypt(Bytes(good.begin(), good.end() - 1), "pw").empty());
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_TRUE(Decrypt(longer, "pw").empty());
}

TEST(Framing, DecryptAcceptsOnlyLengthsFromOneToSizeLessFour) {
  const struct {
    std::int32_t n;
    std::size_t blocks;
    bool accepted;
  } cases[] = {
      {0, 1, false},  {-1, 1, false}, {INT32_MIN, 2, false}, {1, 1, true},  {28, 1, true},
      {29, 1, false}, {60, 2, true},  {61, 2, false},        {37, 3, true},  // padding beyond the
                                                                             // message is ignored,
                                                                             // whatever it holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const Bytes plain = Decrypt(CipherWithLengthField(c.n, c.blocks, "pw"), "pw");
    if (!c.accepted) {
      EXPECT_TRUE(plain.empty());
      continue;
    }
    ASSERT_EQ(plain.size(), static_cast<std::size_t>(c.n));
    // Only the first n bytes come back; the padding bytes after them are not checked.
    EXPECT_EQ(plain, Bytes(plain.size(), 0x77));
  }
}

TEST(Framing, RoundTripsEveryLengthAsBytesAndAsText) {
  std::mt19937 rng(3);
  for (std::size_t n = 1; n <= 200; ++n) {
    const Bytes message = RandomBytes(rng, n);
    // Password lengths from 0 to 39 cover keys both shorter and longer than 32 bytes.
    const Bytes password = RandomBytes(rng, n % 40);
    AES_Class aes;
    const Bytes cipher = aes.EncryptData(message, password);
    // The std::string form must hold exactly the bytes of the vector form.
    const std::string text = aes.EncryptData<std::string>(message, password);
    ASSERT_EQ(ToHex(cipher), ToHex(AsBytes(text))) << n;
    ASSERT_EQ(aes.DecryptData(cipher, password), message) << n;
    const std::string back = aes.DecryptData<std::string>(cipher, password);
    ASSERT_EQ(ToHex(AsBytes(back)), ToHex(message)) << n;
  }
}

TEST(Framing, WrongPasswordUsuallyGivesEmpty) {
  std::mt19937 rng(9);
  int empty = 0;
  for (int i = 0; i < 100; ++i) {
    const Bytes cipher = Encrypt(RandomBytes(rng, 500), "right");
    empty += Decrypt(cipher, "wrong" + std::to_string(i)).empty() ? 1 : 0;
  }
  // 500 bytes frame into 512, so a wrong key rarely yields a length field in 1 to 508; one such
  // hit in 100 is allowed.
  EXPECT_GE(empty, 99);
}

TEST(Framing, TooLongMessageIsReportedAndGivesEmpty) {
  // An address range longer than the length field can carry; never read.
  const std::size_t size = kMaxFramedMessage + 1;
  // PROT_NONE makes any read fault, so an empty result shows the size is refused before the
  // message is read; MAP_NORESERVE commits no memory for the range.
  void* region = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(region, MAP_FAILED);
  const std::span<const std::uint8_t> huge(static_cast<const std::uint8_t*>(region), size);

  zelmar::testing::FakeDialogs dialogs;
  EXPECT_TRUE(AES_Class().EncryptData(huge, AsBytes("pw"), &dialogs).empty());
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  // rfind at position 0 tests only the start of the text, leaving the number at its end free.
  EXPECT_EQ(dialogs.Texts()[0].rfind("Ошибка функции EncryptData №6, 'Переполнение', строка ", 0),
            0u)
      << dialogs.Texts()[0];
  // Without a dialogs pointer the same failure shows nothing.
  EXPECT_TRUE(AES_Class().EncryptData(huge, AsBytes("pw")).empty());  // silent
  munmap(region, size);

  AES_Class().EncryptData(Bytes{1}, AsBytes("pw"), &dialogs);
  // The count stays at one: a successful call adds no text.
  EXPECT_EQ(dialogs.Texts().size(), 1u);  // success reports nothing
}

}  // namespace
}  // namespace zelmar::cipher
