// What the main window's indicators show, as one value: the two progress
// bars, the percentage, the remaining-time labels, the verification label
// and the counts the window keeps in its controls' tags.
#pragma once

#include <cstdint>
#include <string>

namespace zelmar::main_form {

struct IndicatorView {
  int progress_bar = 0;                // ProgressBar value, 0..100 (swap stage)
  int progress_bar_aes = 0;            // ProgressBar_AES value, 0..100 (cipher stages)
  std::string percents = "0";          // Label_percents caption
  std::string time = "0:00:00";        // Label_time caption
  bool time_visible = false;           // Label_time shown
  std::string time_tag = "0";          // Label_time's Tag: remaining seconds
  std::int16_t stage_start_mark = 0;   // carried by Label_time
  bool approximately_visible = false;  // Label_approximately ("~") shown
  std::string elapsed = "0";           // Timer_Process's Tag: elapsed seconds
  bool check_visible = false;          // Label_check shown (verification pass)

  bool operator==(const IndicatorView&) const = default;
};

}  // namespace zelmar::main_form
