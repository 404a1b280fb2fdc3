/*
 * Wraps a Dialogs object so that each box runs inside a Wait scope. The scopes share the wrapper's
 * depth counter, which lets only the outermost wait notify the observers: once as it begins and
 * once as it ends.
 */
#include "engine/user_wait.h"

#include <utility>

namespace zelmar::engine {

// One box's wait: the outermost one tells the observers.
class UserWaitDialogs::Wait {
 public:
  explicit Wait(UserWaitDialogs& dialogs) : dialogs_(dialogs) {
    // The post-increment tests the old depth, so a box opened while another is waiting only raises
    // the count.
    if (dialogs_.depth_++ == 0) {
      for (UserWaitObserver* observer : dialogs_.observers_) observer->UserWaitBegins();
    }
  }
  ~Wait() {
    // This runs in the destructor, so observers also get the end call when the inner box throws.
    if (--dialogs_.depth_ == 0) {
      for (UserWaitObserver* observer : dialogs_.observers_) observer->UserWaitEnds();
    }
  }
  // Copies are deleted so that one wait can never lower the depth twice.
  Wait(const Wait&) = delete;
  Wait& operator=(const Wait&) = delete;

 private:
  UserWaitDialogs& dialogs_;
};

UserWaitDialogs::UserWaitDialogs(platform::Dialogs& inner, std::vector<UserWaitObserver*> observers)
    : inner_(inner), observers_(std::move(observers)) {}

void UserWaitDialogs::MsgBox(const std::string& text) {
  Wait wait(*this);
  inner_.MsgBox(text);
}

bool UserWaitDialogs::MsgBoxWithAction(const std::string& text, const std::string& action) {
  Wait wait(*this);
  return inner_.MsgBoxWithAction(text, action);
}

bool UserWaitDialogs::AskYesNo(const std::string& text) {
  Wait wait(*this);
  return inner_.AskYesNo(text);
}

std::string UserWaitDialogs::InputBox(const std::string& prompt, const std::string& title,
                                      const platform::InputOptions& options) {
  Wait wait(*this);
  return inner_.InputBox(prompt, title, options);
}

}  // namespace zelmar::engine
