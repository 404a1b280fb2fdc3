// The processing state the main window keeps for its whole life and hands to
// every job.
#pragma once

#include <cstdint>
#include <string>

namespace zelmar::engine {

struct ProcessingState {
  // Content checksum of the swap stage; Process sets it to 0 at its start.
  double crc_sum = 0;
  // Failed or cancelled jobs, decaying by one per timer tick; the run
  // command refuses decoding while it is above zero.
  std::int16_t fail_count = 0;
  // The password last typed, Windows-1251 bytes.
  std::string last_password;
};

}  // namespace zelmar::engine
