// The program's web addresses: the author's site, its program page and its
// feedback page. They share one host; each is a fixed text of its own.
#pragma once

#include <string>

namespace zelmar::main_form {

inline constexpr char kUrlSite[] = "http://zelmar.example";
inline constexpr char kUrlProgram[] = "http://zelmar.example/programs.html#coder";
inline constexpr char kUrlFeedback[] = "http://zelmar.example/feedback.html";

struct WebAddresses {
  std::string URL_Site;
  std::string URL_Program;
  std::string URL_Feedback;
};

// The three fixed addresses above.
inline WebAddresses ProgramWebAddresses() { return {kUrlSite, kUrlProgram, kUrlFeedback}; }

}  // namespace zelmar::main_form
