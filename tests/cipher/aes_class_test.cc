/*
 * Tests AES_Class, a Rijndael implementation keyed by Gkey with block and key widths in 32-bit
 * words (4, 6 or 8). Results are checked against the FIPS-197 examples for 4-word blocks. They are
 * also checked against libmcrypt's rijndael ciphers in ECB mode, through McryptEcb, for all nine
 * width pairs. Other tests read the key schedule, the row-shift tables and the decryption keys
 * directly. They also check that multi-block calls treat each block alone, and which RunError
 * numbers bad widths and short arrays raise while leaving keys and data as they were.
 */
#include "cipher/aes_class.h"

#include <gtest/gtest.h>

#include <random>

#include "mcrypt_ecb.h"
#include "platform/run_error.h"
#include "test_bytes.h"

namespace zelmar::cipher {
namespace {

using testing::Bytes;
using testing::FromHex;
using testing::McryptEcb;
using testing::RandomBytes;
using testing::ToHex;

// FIPS-197 Appendix C (ciphers) and the last expanded key word of Appendix A.
TEST(AesClass, ReproducesFips197ExamplesWithFourWordBlocks) {
  const struct {
    int key_words;
    const char* key;
    const char* cipher;
  } cases[] = {
      {4, "000102030405060708090a0b0c0d0e0f", "69C4E0D86A7B0430D8CDB78070B4C55A"},
      {6, "000102030405060708090a0b0c0d0e0f1011121314151617", "DDA97CA4864CDFE06EAF70A0EC0D7191"},
      {8, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "8EA2B7CA516745BFEAFC49904B496089"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key_words);
    AES_Class aes;
    aes.Gkey(4, c.key_words, FromHex(c.key));
    // With a 4-word block the round count is 6 plus the key words, giving 10, 12 and 14.
    EXPECT_EQ(aes.Rounds(), 6 + c.key_words);
    Bytes block = FromHex("00112233445566778899aabbccddeeff");
    aes.Encrypt(block);
    EXPECT_EQ(ToHex(block), c.cipher);
    // Decrypting with the same object must restore the plaintext, so one Gkey call serves both
    // directions.
    aes.Decrypt(block);
    EXPECT_EQ(ToHex(block), "00112233445566778899AABBCCDDEEFF");
  }
}

TEST(AesClass, KeyExpansionEndsAsFips197AppendixA) {
  const struct {
    int key_words;
    const char* key;
    std::uint32_t last_word;  // the last expanded word's bytes, packed little-endian
  } cases[] = {
      {4, "2b7e151628aed2a6abf7158809cf4f3c", 0xA60C63B6},
      {6, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", 0x02220001},
      {8, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", 0x1E636C70},
  };
  for (const auto& c : cases) {
    AES_Class aes;
    aes.Gkey(4, c.key_words, FromHex(c.key));
    // There is one 4-word round key per round plus the initial one: 44, 52 and 60 words for 10, 12
    // and 14 rounds.
    ASSERT_EQ(aes.EncryptionKeys().size(), 4u * (aes.Rounds() + 1));
    EXPECT_EQ(aes.EncryptionKeys().back(), c.last_word) << c.key_words;
  }
}

TEST(AesClass, EightWordScheduleAndShifts) {
  AES_Class aes;
  aes.Gkey(8, 8, Bytes(32, 0x5A));
  EXPECT_EQ(aes.BlockWords(), 8);
  EXPECT_EQ(aes.KeyWords(), 8);
  // An 8-word block with an 8-word key gives 14 rounds. 8 words times 15 round keys makes the 120
  // words checked next.
  EXPECT_EQ(aes.Rounds(), 14);
  EXPECT_EQ(aes.EncryptionKeys().size(), 120u);
  // The first schedule words are the key itself, so 32 bytes of 0x5A pack into 0x5A5A5A5A.
  EXPECT_EQ(aes.EncryptionKeys()[0], 0x5A5A5A5Au);
  // Each triple lists, for one column, the source columns of rows 1 to 3. With shifts of 1, 3 and
  // 4 modulo 8, column 0 takes 1, 3, 4 and column 5 wraps to 6, 0, 1.
  EXPECT_EQ(Bytes(aes.ForwardShifts().begin(), aes.ForwardShifts().end()),
            (Bytes{1, 3, 4, 2, 4, 5, 3, 5, 6, 4, 6, 7, 5, 7, 0, 6, 0, 1, 7, 1, 2, 0, 2, 3}));
  // The inverse subtracts the same shifts modulo 8, so column 0 takes 7, 5, 4.
  EXPECT_EQ(Bytes(aes.InverseShifts().begin(), aes.InverseShifts().end()),
            (Bytes{7, 5, 4, 0, 6, 5, 1, 7, 6, 2, 0, 7, 3, 1, 0, 4, 2, 1, 5, 3, 2, 6, 4, 3}));

  // Decryption keys: the round keys in reverse round order, InvMixColumns on
  // all but the outer two.
  const auto ek = aes.EncryptionKeys();
  const auto dk = aes.DecryptionKeys();
  for (int round = 0; round <= 14; ++round) {
    for (int j = 0; j < 8; ++j) {
      const std::uint32_t e = ek[8 * round + j];
      const std::uint32_t expected = (round == 0 || round == 14) ? e : InvMixCol(e);
      // Round r's words sit at round 14 - r, so round 0's key fills dk's last eight words, 112 to
      // 119.
      ASSERT_EQ(dk[8 * (14 - round) + j], expected) << round << "," << j;
    }
  }
}

// Generated once with libmcrypt "rijndael-256" in ECB mode (32-byte key).
TEST(AesClass, EightWordKnownAnswers) {
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"0000000000000000000000000000000000000000000000000000000000000000",
       "0000000000000000000000000000000000000000000000000000000000000000",
       "C6227E7740B7E53B5CB77865278EAB0726F62366D9AABAD908936123A1FC8AF3"},
      {"000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F",
       "00112233445566778899AABBCCDDEEFF102132435465768798A9BACBDCEDFE0F",
       "288FA9D23D00D9DC0A39B33FA92867C6488B5E0F18A6F74C072078EC815462E6"},
      {"FFF8F1EAE3DCD5CEC7C0B9B2ABA49D968F88817A736C655E575049423B342D26",
       "0304070C131C27344354677C93ACC7E40324476C93BCE7144374A7DC134C87C4",
       "02EC5BB4E03A1F36035F67F6B6E7E4F08FDD2449BD40E8C0E5417173204F30AB"},
  };
  for (const auto& c : cases) {
    AES_Class aes;
    aes.Gkey(8, 8, FromHex(c.key));
    Bytes block = FromHex(c.plain);
    aes.Encrypt(block);
    EXPECT_EQ(ToHex(block), c.cipher);
    aes.Decrypt(block);
    EXPECT_EQ(ToHex(block), c.plain);
  }
}

// Every block and key width against libmcrypt, random keys and blocks, both
// directions; the 8-word block with the 8-word key (the one the files use)
// gets the most cases.
TEST(AesClass, AgreesWithLibmcryptOnRandomKeysAndBlocks) {
  const struct {
    const char* algorithm;
    int block_words;
    int key_words;
    int cases;
  } widths[] = {
      {"rijndael-256", 8, 8, 400}, {"rijndael-256", 8, 6, 50}, {"rijndael-256", 8, 4, 50},
      {"rijndael-192", 6, 8, 50},  {"rijndael-192", 6, 6, 50}, {"rijndael-192", 6, 4, 50},
      {"rijndael-128", 4, 8, 50},  {"rijndael-128", 4, 6, 50}, {"rijndael-128", 4, 4, 50},
  };
  // A fixed seed repeats the same cases on every run, so a reported key and block can be
  // reproduced.
  std::mt19937 rng(2024);
  for (const auto& w : widths) {
    SCOPED_TRACE(std::string(w.algorithm) + " key words " + std::to_string(w.key_words));
    const std::size_t block_bytes = 4 * w.block_words;
    for (int i = 0; i < w.cases; ++i) {
      const Bytes key = RandomBytes(rng, 4 * w.key_words);
      const Bytes plain = RandomBytes(rng, block_bytes);
      McryptEcb reference(w.algorithm, key);
      AES_Class aes;
      aes.Gkey(w.block_words, w.key_words, key);

      Bytes ours = plain;
      Bytes theirs = plain;
      aes.Encrypt(ours);
      reference.Encrypt(theirs);
      ASSERT_EQ(ToHex(ours), ToHex(theirs)) << "key " << ToHex(key) << " block " << ToHex(plain);

      // Decrypt a block libmcrypt did not produce from ours.
      Bytes foreign = RandomBytes(rng, block_bytes);
      Bytes expected = foreign;
      // libmcrypt decrypts the random block first, so the expected output does not depend on our
      // encryption.
      reference.Decrypt(expected);
      aes.Decrypt(foreign);
      ASSERT_EQ(ToHex(foreign), ToHex(expected)) << "key " << ToHex(key);
    }
  }
}

TEST(AesClass, BlocksAreIndependent) {
  AES_Class aes;
  aes.Gkey(8, 8, Bytes(32, 1));
  std::mt19937 rng(5);
  const Bytes block = RandomBytes(rng, 32);
  Bytes three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), block.begin(), block.end());
  Bytes one = block;
  aes.Encrypt(one);
  // Three copies of one block must each encrypt to the single-block result, so no state carries
  // from one block to the next.
  aes.EncryptBlocks(three);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::equal(one.begin(), one.end(), three.begin() + 32 * i)) << i;
  }
  aes.DecryptBlocks(three);
  // After decrypting, only the third block, at offset 64 (2 × 32 bytes), is compared with the
  // original.
  EXPECT_TRUE(std::equal(block.begin(), block.end(), three.begin() + 64));
}

TEST(AesClass, RefusesBadWidthsAndShortArrays) {
  // Yields the RunError number a call raises, or 0 when it returns normally.
  auto error_of = [](auto&& f) {
    try {
      f();
    } catch (const platform::RunError& e) {
      return static_cast<int>(e.number());
    }
    return 0;
  };
  AES_Class aes;
  Bytes block(32, 7);
  aes.Encrypt(block);  // not keyed: nothing happens
  EXPECT_EQ(block, Bytes(32, 7));

  aes.Gkey(8, 8, Bytes(32, 0));
  const auto keys = [&] {
    return std::vector<std::uint32_t>(aes.EncryptionKeys().begin(), aes.EncryptionKeys().end());
  };
  const auto schedule = keys();
  // A block width of 5 or a key width of 10 raises 5. A 31-byte key where 8 words need 32 raises
  // 9.
  EXPECT_EQ(error_of([&] { aes.Gkey(5, 8, Bytes(32, 0)); }), 5);
  EXPECT_EQ(error_of([&] { aes.Gkey(8, 10, Bytes(40, 0)); }), 5);
  EXPECT_EQ(error_of([&] { aes.Gkey(8, 8, Bytes(31, 1)); }), 9);
  // The failed Gkey calls keep the earlier 14-round schedule unchanged.
  EXPECT_EQ(aes.Rounds(), 14);
  EXPECT_EQ(keys(), schedule);

  Bytes short_block(31, 3);
  // A block shorter than 4 × block words raises 9 and is left unchanged.
  EXPECT_EQ(error_of([&] { aes.Encrypt(short_block); }), 9);
  EXPECT_EQ(error_of([&] { aes.Decrypt(short_block); }), 9);
  EXPECT_EQ(short_block, Bytes(31, 3));
  Bytes ragged(48, 3);
  // 48 bytes is one and a half 32-byte blocks, so the multi-block call raises 9 without touching
  // the data.
  EXPECT_EQ(error_of([&] { aes.EncryptBlocks(ragged); }), 9);
  EXPECT_EQ(ragged, Bytes(48, 3));
}

}  // namespace
}  // namespace zelmar::cipher
