// An indicator sink that records every call as a short text.
#pragma once

#include <string>
#include <vector>

#include "engine/indicator_ops.h"

namespace zelmar::engine {

// Each call appends one line to `calls`, so tests compare the whole sequence with a vector of
// strings.
class RecordingIndicators : public IndicatorOps {
 public:
  std::vector<std::string> calls;

  void ProgressStep(Bar bar, double done, double total) override {
    // done and total are truncated to whole numbers, so ProgressStep(kCipher, 2.7, 10) records
    // "cipher 2/10".
    calls.push_back(Name(bar) + " " + std::to_string(static_cast<long long>(done)) + "/" +
                    std::to_string(static_cast<long long>(total)));
  }
  void StageEnd(Bar bar) override { calls.push_back(Name(bar) + " end"); }
  void StageMark() override { calls.push_back("mark"); }
  void HideTime() override { calls.push_back("hide"); }
  void ClearTime() override { calls.push_back("clear"); }

 private:
  // Any bar other than kSwap is recorded as "cipher".
  static std::string Name(Bar bar) { return bar == Bar::kSwap ? "swap" : "cipher"; }
};

}  // namespace zelmar::engine
