// Names of delivered files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace zelmar::engine {

// The suffix an encoded result's name carries with Check_method_name:
// " (_без_пароля_)", " (_с_паролем_)", " (_комбо_)" for Methods 1, 2, 3.
std::string MethodSuffix(std::int16_t Method);

// The first choice: folder + base + suffix + "." + out_ext, the suffix only
// when Check_method_name is non-zero and type_work is not decoding. An empty
// out_ext (a source that had no extension) gives no "." either.
std::string TargetName(const std::string& file_target_path, const std::string& base,
                       std::int16_t type_work, std::int16_t Method, std::int16_t Check_method_name,
                       const std::string& out_ext);

// The i-th numbered choice: folder + base + "_" + i + "." + out_ext (never
// with a suffix; no "." for an empty out_ext).
std::string NumberedName(const std::string& file_target_path, const std::string& base, int i,
                         const std::string& out_ext);

// Whether the last component of `path` is longer than its folder's file
// system takes (platform::FileNameMax).
bool NameTooLong(const std::string& path);

// The file name of `source` (after its last "/") without its extension.
std::string SourceBase(const std::string& source);

// The longest name delivering a result may need: the first choice, or the
// first numbered one when the first is taken and may not be replaced (a
// folder stands there, or a file and Check_rewrite is zero).
std::string LongestTargetName(platform::FileSystem& fs, const std::string& file_target_path,
                              const std::string& base, std::int16_t type_work, std::int16_t Method,
                              std::int16_t Check_method_name, std::int16_t Check_rewrite,
                              const std::string& out_ext);

// For a caller about to ask for a password: the longest name that encoding
// `source` into `file_target_path` may need when that name is too long for
// the folder's file system, else "". Process makes the same check before any
// work; asking first spares the user a password typed for nothing.
std::string TooLongEncodedName(platform::FileSystem& fs, const std::string& source,
                               const std::string& file_target_path, std::int16_t Method,
                               std::int16_t Check_method_name, std::int16_t Check_rewrite);

}  // namespace zelmar::engine
