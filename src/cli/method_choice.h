// The method each source of zelmar-cli is processed with. --method decides
// when given; a decoding without it finds the method from the file
// (engine/method_detection.h), and asks for the password only when the file
// is one of the two cipher methods, whose header alone tells which.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "platform/dialogs.h"

namespace zelmar::cli {

// Stands for "Method 2 or 3, from the header once the password is known"
// until MethodWithPassword settles it. Never handed to the engine.
inline constexpr std::int16_t kMethodFromHeader = 0;

// The method for `source` before any password is asked: *options.method
// when given; when decoding without it, 1 for a swap-layout file and
// kMethodFromHeader for a cipher-layout file. nullopt, after a message on
// `dialogs`, when the file is neither (empty, damaged beyond recognition,
// not encoded) or cannot be read.
std::optional<std::int16_t> MethodBeforePassword(const CliOptions& options,
                                                 const std::string& source,
                                                 platform::Dialogs& dialogs);

// The method to process `source` with once `password` (Windows-1251 bytes)
// is known: `method` itself unless it is kMethodFromHeader, else the
// header's method field, 2 or 3. nullopt, after the decoding-failure
// message on `dialogs`, when the header line does not decipher under the
// password or is not a header the writer makes; after an error report when
// the file cannot be read.
std::optional<std::int16_t> MethodWithPassword(std::int16_t method, const std::string& source,
                                               const std::string& password,
                                               platform::Dialogs& dialogs);

}  // namespace zelmar::cli
