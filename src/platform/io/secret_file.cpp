/*
 * Seals a string under a pass phrase and keeps it in a file, and turns such a file back into the
 * string. Writing runs from a fresh random salt and nonce through key derivation and encryption to
 * an atomic, owner-only file; reading takes the salt, nonce and cost limits back from the header
 * and repeats the derivation. No key outlives a call, so each seal or open pays the full Argon2id
 * cost.
 */
#include "platform/io/secret_file.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>

#include "platform/io/crypto.h"
#include "platform/io/user_data.h"

namespace bx {
namespace {

// Layout: magic (4) | ops limit (4, little endian) | memory limit in KiB (4) | salt | nonce |
// ciphertext with its tag. Everything before the ciphertext is authenticated too.
constexpr char MAGIC[4] = {'B', 'X', 'S', '1'};
constexpr std::size_t SALT = crypto_pwhash_SALTBYTES;
constexpr std::size_t NONCE = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t KEY = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t TAG = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t HEADER = 4 + 4 + 4 + SALT + NONCE;
// Argon2id, light enough for a phone to open the file at every start.
constexpr std::uint32_t OPS = 2;
constexpr std::uint32_t MEM_KIB = 8 * 1024;
// Files claiming more than this are not ours; refusing them keeps a damaged header from
// asking for gigabytes.
constexpr std::uint32_t MAX_OPS = 16;
constexpr std::uint32_t MAX_MEM_KIB = 256 * 1024;

// Byte by byte, so the file is the same on any processor: 8192 (0x2000) is stored as 00 20 00 00.
void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get32(const unsigned char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(p[i]) << (8 * i);
  return v;
}

// On opening, the limits come from a header not yet authenticated, as that check needs this very
// key. So they are bounded before Argon2id runs. It can also fail when the memory cannot be had.
bool derive(unsigned char* key, const std::string& pass, const unsigned char* salt, std::uint32_t ops,
            std::uint32_t mem_kib) {
  if (ops < crypto_pwhash_OPSLIMIT_MIN || ops > MAX_OPS) return false;
  if (std::size_t(mem_kib) * 1024 < crypto_pwhash_MEMLIMIT_MIN || mem_kib > MAX_MEM_KIB) return false;
  return crypto_pwhash(key, KEY, pass.data(), pass.size(), salt, ops, std::size_t(mem_kib) * 1024,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace

std::string seal_secret(const std::string& pass, const std::string& content) {
  random_bytes(0);  // makes sure the library is set up
  std::string out(HEADER + content.size() + TAG, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, MAGIC, 4);
  put32(p + 4, OPS);
  put32(p + 8, MEM_KIB);
  // A new salt gives a new key on each save, even for the same pass and content.
  randombytes_buf(p + 12, SALT + NONCE);
  unsigned char key[KEY];
  if (!derive(key, pass, p + 12, OPS, MEM_KIB)) return "";
  unsigned long long written = 0;
  // The header goes in as additional data, so all of it must be filled in before this call.
  crypto_aead_xchacha20poly1305_ietf_encrypt(p + HEADER, &written,
                                             reinterpret_cast<const unsigned char*>(content.data()),
                                             content.size(), p, HEADER, nullptr, p + 12 + SALT, key);
  sodium_memzero(key, sizeof key);
  out.resize(HEADER + written);
  return out;
}

std::optional<std::string> open_secret(const std::string& pass, const std::string& sealed) {
  random_bytes(0);
  // The size check also keeps the subtraction below from wrapping. Sealed empty content is exactly
  // HEADER + TAG long and opens as an empty string, not as nullopt.
  if (sealed.size() < HEADER + TAG || std::memcmp(sealed.data(), MAGIC, 4) != 0) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
  unsigned char key[KEY];
  // Uses the limits stored in the file, so changing OPS or MEM_KIB leaves older files readable
  // while they stay within the maxima.
  if (!derive(key, pass, p + 12, get32(p + 4), get32(p + 8))) return std::nullopt;
  std::string out(sealed.size() - HEADER - TAG, '\0');
  unsigned long long got = 0;
  int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(out.data()), &got,
                                                      nullptr, p + HEADER, sealed.size() - HEADER, p, HEADER,
                                                      p + 12 + SALT, key);
  sodium_memzero(key, sizeof key);
  if (rc != 0) return std::nullopt;
  out.resize(got);
  return out;
}

std::optional<std::string> read_secret_file(const std::string& path, const std::string& pass) {
  std::string sealed;
  if (path.empty() || !read_file(path, &sealed)) return std::nullopt;
  return open_secret(pass, sealed);
}

bool write_secret_file(const std::string& path, const std::string& pass, const std::string& content) {
  std::string sealed = seal_secret(pass, content);
  // Sealed output always has a header, so empty means the key derivation failed; the file on disk
  // is then left untouched.
  if (sealed.empty()) return false;
  std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) make_dirs(path.substr(0, slash));
  return write_file_atomic(path, sealed, 0600);
}

}  // namespace bx
