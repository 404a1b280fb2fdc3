/*
 * Builds the paths of delivered files by joining folder, base, an optional method suffix and the
 * extension, and checks a name's length against the limit of its folder's file system.
 * LongestTargetName picks the first choice or the first numbered one, depending on what already
 * stands at the first choice. TooLongEncodedName runs the same check for encoding, with extension
 * "zlm", before any work begins.
 */
#include "engine/naming.h"

#include "engine/work_codes.h"
#include "platform/unique_file.h"
#include "util/file_functions.h"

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
  // Example: folder "/out/", base "doc", Method 2, Check_method_name 1, encoding, out_ext "zlm"
  // gives "/out/doc (_с_паролем_).zlm".
  const bool suffix = Check_method_name != 0 && type_work != kDecode;
  return file_target_path + base + (suffix ? MethodSuffix(Method) : "") + DotExtension(out_ext);
}

std::string NumberedName(const std::string& file_target_path, const std::string& base, int i,
                         const std::string& out_ext) {
  // Example: folder "/out/", base "doc", i 1, out_ext "zlm" gives "/out/doc_1.zlm".
  return file_target_path + base + "_" + std::to_string(i) + DotExtension(out_ext);
}

bool NameTooLong(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  // Counts the bytes of the last component: for "/out/doc.zlm", name_start is 5, so 7 bytes are
  // checked against the limit for "/out/". A path with no "/" passes an empty folder.
  return path.size() - name_start > platform::FileNameMax(path.substr(0, name_start));
}

std::string SourceBase(const std::string& source) {
  const std::size_t slash = source.rfind('/');
  return util::Get_Extension(slash == std::string::npos ? source : source.substr(slash + 1))[1];
}

std::string LongestTargetName(platform::FileSystem& fs, const std::string& file_target_path,
                              const std::string& base, std::int16_t type_work, std::int16_t Method,
                              std::int16_t Check_method_name, std::int16_t Check_rewrite,
                              const std::string& out_ext) {
  const std::string first =
      TargetName(file_target_path, base, type_work, Method, Check_method_name, out_ext);
  // A folder at the name always forces a numbered choice; a file forces one only when rewriting is
  // off.
  if (fs.FolderExists(first) || (fs.FileExists(first) && Check_rewrite == 0)) {
    const std::string numbered = NumberedName(file_target_path, base, 1, out_ext);
    // The numbered name can be shorter: "doc (_комбо_).zlm" is longer than "doc_1.zlm", so the
    // first choice is returned in that case.
    if (numbered.size() > first.size()) return numbered;
  }
  return first;
}

std::string TooLongEncodedName(platform::FileSystem& fs, const std::string& source,
                               const std::string& file_target_path, std::int16_t Method,
                               std::int16_t Check_method_name, std::int16_t Check_rewrite) {
  const std::string longest = LongestTargetName(fs, file_target_path, SourceBase(source), kEncode,
                                                Method, Check_method_name, Check_rewrite, "zlm");
  return NameTooLong(longest) ? longest : std::string();
}

}  // namespace zelmar::engine
