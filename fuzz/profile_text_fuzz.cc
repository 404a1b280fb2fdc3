// The text of "Settings.ini", which a user or another program may have
// edited. Reading any text returns; a value written into any text is read
// back as written (without its outer blanks).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "settings/profile_text.h"

namespace {

std::string_view Trim(std::string_view s) {
  // The blanks a profile line may carry around names and values.
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmar;
  fuzz::FuzzInput in(data, size);
  const std::string_view section = in.Until('\0');
  const std::string_view key = in.Until('\0');
  const std::string_view value = in.Until('\0');
  const std::string_view text = in.Rest();

  settings::FindProfileValue(text, section, key);
  if (!settings::StorableInProfile(section, key, value)) return 0;
  const std::string written = settings::SetProfileValue(text, section, key, value);
  const auto read_back = settings::FindProfileValue(written, section, key);
  if (!read_back || *read_back != Trim(value)) zelmar::fuzz::Fail();
  return 0;
}
