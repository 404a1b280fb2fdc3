// The command line of zelmar-cli.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zelmar::cli {

struct CliOptions {
  std::int16_t type_work = 0;  // 0 encode, 1 decode
  std::int16_t method = 3;
  std::string password_file;  // "" when not given
  bool method_name = false;   // Check_method_name
  bool overwrite = false;     // Check_rewrite
  std::string source;
  std::string dest_folder;  // always ends in "/"
};

// The usage text, ending in a newline.
std::string UsageText();

// Parses the arguments after the program name. Returns the options, or a
// message that says what is wrong (a usage error).
std::variant<CliOptions, std::string> ParseCliArgs(const std::vector<std::string>& args);

}  // namespace zelmar::cli
