// The command line of zelmar-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/work_codes.h"

namespace zelmar::cli {

// The method an encoding uses when --method is not given.
inline constexpr std::int16_t kDefaultMethod = engine::kMethodCombo;
// No --password-fd given.
inline constexpr int kNoPasswordFd = -1;

// What the command line asks for: a job, or one of the texts about the
// program.
enum class CliRequest { kRun, kHelp, kVersion };

struct CliOptions {
  CliRequest request = CliRequest::kRun;
  std::int16_t type_work = engine::kEncode;  // or engine::kDecode
  // --method. Encoding without it gets kDefaultMethod; nullopt only when
  // decoding without it (the method is then found from each file).
  std::optional<std::int16_t> method;
  std::string password_file;         // "" when not given
  int password_fd = kNoPasswordFd;   // a descriptor number, or kNoPasswordFd
  bool method_name = false;          // Check_method_name
  bool overwrite = false;            // Check_rewrite
  bool verify = false;               // decode each result again and compare
  bool keep_on_failure = false;      // with verify: keep a result that failed it
  std::vector<std::string> sources;  // one or more, none empty
  std::string dest_folder;           // always ends in "/"
};

// The usage text, ending in a newline.
std::string UsageText();

// "zelmar-cli " and the project's version, ending in a newline.
std::string VersionText();

// Parses the arguments after the program name. Returns the options, or a
// message that says what is wrong (a usage error). --help and --version end
// the parsing where they stand: the request is returned with the other
// fields unset.
std::variant<CliOptions, std::string> ParseCliArgs(const std::vector<std::string>& args);

}  // namespace zelmar::cli
