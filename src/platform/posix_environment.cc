/*
 * Reads environment variables, picks a temporary folder from them and draws clock-seeded uniform
 * numbers; TempFolder relies on GetEnv giving an empty string for an unset variable, which
 * IsFolder then rejects.
 */
#include "platform/posix_environment.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

namespace zelmar::platform {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Appends '/' only when it is missing, so "/var/tmp" and "/var/tmp/" both give "/var/tmp/".
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string PosixEnvironment::GetEnv(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string PosixEnvironment::TempFolder() const {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    std::string value = GetEnv(name);
    if (IsFolder(value)) return WithSlash(value);
  }
  return "/tmp/";
}

ClockRandom::ClockRandom()
    : generator_(
          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
}

double ClockRandom::Uniform() {
  // The top 53 bits as a fraction: uniform in [0, 1), never 1.
  return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

}  // namespace zelmar::platform
