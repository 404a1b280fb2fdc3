// Recording doubles of the platform services the windows use, and a helper
// that acts on the next modal box.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/shell.h"

namespace zelmar::testing {

class RecordingShell : public platform::Shell {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  void OpenFolder(const std::string& path) override { opened_folders.push_back(path); }
  std::vector<std::string> opened;
  std::vector<std::string> opened_folders;
};

// Records message boxes; answers input boxes with `input_answer`.
class RecordingDialogs : public platform::Dialogs {
 public:
  void MsgBox(const std::string& text) override { messages.push_back(text); }
  bool MsgBoxWithAction(const std::string& text, const std::string&) override {
    messages.push_back(text);
    return false;
  }
  bool AskYesNo(const std::string& text) override {
    messages.push_back(text);
    return true;
  }
  std::string InputBox(const std::string&, const std::string&,
                       const platform::InputOptions&) override {
    return input_answer;
  }
  std::vector<std::string> messages;
  std::string input_answer;
};

// Runs `act` on the modal window as soon as one is open (checked every few
// milliseconds from the event loop the modal box runs). Call it right before
// the call that opens the box.
inline void WhenModalOpens(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
    // A failed expectation must not leave the box waiting for a user.
    if (modal->isVisible()) modal->close();
  });
  timer->start();
}

}  // namespace zelmar::testing
