// Time spent waiting for the user is not work time.
//
// The report's time and speed, the remaining-time estimate and its
// countdown describe the work. A dialog of a run (the password box, the
// overwrite question, a message during the run) can stay open for any
// length of time, so the counts stand still while one is open.
// UserWaitDialogs wraps the dialogs a run uses and tells its observers when
// such a wait begins and ends.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace zelmar::engine {

class UserWaitObserver {
 public:
  virtual ~UserWaitObserver() = default;
  // A dialog opened. Waits do not nest for an observer: a box opened from
  // inside another box's wait gives no second call.
  virtual void UserWaitBegins() = 0;
  // The dialog closed (also when it ended by an exception).
  virtual void UserWaitEnds() = 0;
};

// Dialogs that pass every box on to `inner`, with the observers told before
// the box opens and after it closes. Nothing is owned; everything must
// outlive this object.
class UserWaitDialogs : public platform::Dialogs {
 public:
  UserWaitDialogs(platform::Dialogs& inner, std::vector<UserWaitObserver*> observers);

  void MsgBox(const std::string& text) override;
  bool MsgBoxWithAction(const std::string& text, const std::string& action) override;
  bool AskYesNo(const std::string& text) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const platform::InputOptions& options = {}) override;

 private:
  class Wait;

  platform::Dialogs& inner_;
  std::vector<UserWaitObserver*> observers_;
  int depth_ = 0;
};

}  // namespace zelmar::engine
