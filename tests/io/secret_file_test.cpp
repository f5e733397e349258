/*
 * Checks that a sealed secret opens only with the right pass and unchanged bytes, first through
 * files and then on strings in memory. A failed opening gives nullopt, whether the cause is the
 * pass, damage or a missing file. The last test covers the hashing, random and hex helpers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/io/crypto.h"
#include "platform/io/secret_file.h"
#include "platform/io/user_data.h"

namespace {

TEST(SecretFile, RoundTripsAndIsOwnerOnly) {
  std::string path = bx::user_data_path("secret.dat");
  std::string content = R"({"device_id":"abc","token":"t"})";
  ASSERT_TRUE(bx::write_secret_file(path, "pass", content));
  EXPECT_EQ(bx::read_secret_file(path, "pass"), content);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The plain text appears nowhere in the file.
  std::string raw;
  ASSERT_TRUE(bx::read_file(path, &raw));
  EXPECT_EQ(raw.find("device_id"), std::string::npos);
  // Overwriting keeps it readable, and an empty content is a content too.
  ASSERT_TRUE(bx::write_secret_file(path, "pass", ""));
  // An empty string and not nullopt, so a caller can tell an empty secret from an unreadable one.
  EXPECT_EQ(bx::read_secret_file(path, "pass"), std::string());
}

TEST(SecretFile, WrongPassDamageAndTruncationReadAsNoFile) {
  std::string sealed = bx::seal_secret("right", "hola mundo");
  // Must hold before going on: with an empty string, sealed.size() - 1 below would wrap to a huge
  // number.
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(bx::open_secret("right", sealed), "hola mundo");
  EXPECT_EQ(bx::open_secret("wrong", sealed), std::nullopt);
  EXPECT_EQ(bx::open_secret("right", ""), std::nullopt);
  // Every single flipped bit is caught, the header's included.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    std::string bad = sealed;
    bad[i] = static_cast<char>(bad[i] ^ 0x01);
    EXPECT_EQ(bx::open_secret("right", bad), std::nullopt) << "byte " << i;
  }
  for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{20}, sealed.size() - 1})
    EXPECT_EQ(bx::open_secret("right", sealed.substr(0, n)), std::nullopt) << n;
  EXPECT_EQ(bx::open_secret("right", sealed + "x"), std::nullopt);
  EXPECT_EQ(bx::read_secret_file(bx::user_data_path("no-such.dat"), "right"), std::nullopt);
}

TEST(Crypto, Sha256AndRandomBytes) {
  EXPECT_EQ(bx::sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(bx::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  auto a = bx::random_bytes(16);
  auto b = bx::random_bytes(16);
  EXPECT_EQ(a.size(), 16u);
  // Two draws of 16 bytes match by chance once in 2^128, so equal ones mean a source that repeats
  // itself.
  EXPECT_NE(a, b);
  // The explicit length keeps the leading NUL, which would otherwise end the text before its first
  // byte.
  EXPECT_EQ(bx::to_hex(std::string("\x00\xff\x10", 3)), "00ff10");
}

}  // namespace
