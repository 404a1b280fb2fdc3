// The indicator operations a running job calls. What each one shows, and the
// remaining-time estimate the progress step drives, belong to the indicator
// state (engine/indicator_state.h); Process only reports where it is.
#pragma once

namespace zelmar::engine {

// The two progress bars: ProgressBar for the swap stage, ProgressBar_AES for
// the cipher stages.
enum class Bar { kSwap, kCipher };

class IndicatorOps {
 public:
  virtual ~IndicatorOps() = default;

  // `done` of `total` units of the current stage are finished.
  virtual void ProgressStep(Bar bar, double done, double total) = 0;
  // The stage on `bar` is finished: bar at 100, time caption "0:00:00",
  // stage mark at the elapsed count.
  virtual void StageEnd(Bar bar) = 0;
  // A new stage starts now: stage mark at the elapsed count, time caption
  // "0:00:00".
  virtual void StageMark() = 0;
  // Hides the remaining-time labels (Label_time, Label_approximately).
  virtual void HideTime() = 0;
  // Sets the time caption to "0:00:00", which stops a countdown.
  virtual void ClearTime() = 0;
};

}  // namespace zelmar::engine
