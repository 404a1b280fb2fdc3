// Names of delivered files.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace zelmar::engine
