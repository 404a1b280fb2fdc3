#include "engine/naming.h"

#include "engine/work_codes.h"
#include "platform/unique_file.h"

namespace zelmar::engine {
namespace {

// "." and the extension; nothing for a file that has none, so that a name
// without an extension comes back without a trailing dot.
std::string DotExtension(const std::string& out_ext) {
  return out_ext.empty() ? std::string() : "." + out_ext;
}

}  // namespace

std::string MethodSuffix(std::int16_t Method) {
  switch (Method) {
    case 1:
      return " (_без_пароля_)";
    case 2:
      return " (_с_паролем_)";
    case 3:
      return " (_комбо_)";
    default:
      return "";
  }
}

std::string TargetName(const std::string& file_target_path, const std::string& base,
                       std::int16_t type_work, std::int16_t Method, std::int16_t Check_method_name,
                       const std::string& out_ext) {
  const bool suffix = Check_method_name != 0 && type_work != kDecode;
  return file_target_path + base + (suffix ? MethodSuffix(Method) : "") + DotExtension(out_ext);
}

std::string NumberedName(const std::string& file_target_path, const std::string& base, int i,
                         const std::string& out_ext) {
  return file_target_path + base + "_" + std::to_string(i) + DotExtension(out_ext);
}

bool NameTooLong(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  return path.size() - name_start > platform::FileNameMax(path.substr(0, name_start));
}

}  // namespace zelmar::engine
