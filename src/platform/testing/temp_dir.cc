/*
 * Creates a private folder under TMPDIR or /tmp with mkdtemp and deletes it with everything in it
 * on destruction. The member helpers build paths by appending names to that folder. ReadAll,
 * WriteAll and PseudoRandomBytes supply file contents for tests.
 */
#include "platform/testing/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zelmar::testing {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the trailing XXXXXX in place, so
  // the pattern must be a writable string.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/zelmar-test.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // Errors go into `ignored` instead of being thrown, so the destructor never throws.
  std::error_code ignored;
  // Tests may leave read-only folders behind; open them up first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Adding owner read, write and search rights lets the iteration descend and remove_all delete
    // entries inside folders a test made read-only.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::MakeDir(std::string_view name) const {
  std::string dir = path_ + std::string(name);
  std::filesystem::create_directories(dir);
  return dir + "/";
}

std::string TempDir::Write(std::string_view name, std::string_view content) const {
  std::string file = path_ + std::string(name);
  WriteAll(file, content);
  return file;
}

std::vector<std::string> TempDir::List(std::string_view folder) const {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(folder.empty() ? path_ : std::string(folder))) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator yields entries in no set order; sorting makes the result comparable in
  // tests.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Binary mode reads every byte to end of file with no line-end translation.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Checked after the write, so both a failed open and a failed write throw.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string PseudoRandomBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    // Linear congruential step on `seed`; each byte is the low 8 bits of seed >> 16. With seed 0
    // the first step gives 12345, which has no bits at 16 or above, so the first byte is 0.
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 16);
  }
  return bytes;
}

}  // namespace zelmar::testing
