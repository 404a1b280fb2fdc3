/*
 * Builds the help window: a read-only serif text box filled from HelpText, a print button placed
 * by twips, and a focus timer. The constructor gives the box the focus and starts the timer. At
 * its first tick the timer brings the window to the front if it is shown by then, and stops
 * itself. The print button splits the box's text into lines and hands them with the box's font to
 * Print_To_Paper. Both handlers run inside an ErrorTrap, with a step number set before each stage.
 */
#include "windows/help_form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/error_trap.h"
#include "platform/qt/twips_layout.h"
#include "windows/help_text.h"
#include "windows/serif_font.h"

namespace zelmar::windows {

Help_form::Help_form(PrintServices print, std::function<void()> enable_owner)
    : SecondaryWindow(std::move(enable_owner), print.dialogs), print_(print) {
  setObjectName("Help_form");
  setWindowTitle(QString::fromUtf8("Справка"));
  // The rectangles below are in twips of the reference layout and take effect together at
  // layout.Apply().
  platform::TwipsLayout layout(this, QSize(10230, 5910));

  timer_correct_focus_ = new QTimer(this);
  timer_correct_focus_->setObjectName("Timer_correct_focus");
  // The first tick comes only after control returns to the event loop, by which time the owner may
  // have shown the window.
  timer_correct_focus_->setInterval(1);
  connect(timer_correct_focus_, &QTimer::timeout, this, [this] { Timer_correct_focus_Timer(); });

  textbox_help_ = new QPlainTextEdit(this);
  textbox_help_->setObjectName("Textbox_help");
  textbox_help_->setReadOnly(true);
  textbox_help_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textbox_help_->setFont(SerifFont(12));
  // HelpText is a string_view, so its size is passed rather than relying on a terminating zero.
  textbox_help_->setPlainText(
      QString::fromUtf8(HelpText().data(), static_cast<qsizetype>(HelpText().size())));
  layout.Place(textbox_help_, {120, 120, 9975, 5175});

  command_print_help_ = new QPushButton(QString::fromUtf8("Печать справки"), this);
  command_print_help_->setObjectName("Command_print_help");
  layout.Place(command_print_help_, {8520, 5400, 1575, 375});
  layout.Apply();
  connect(command_print_help_, &QPushButton::clicked, this, [this] { Command_print_help_Click(); });

  setTabOrder(textbox_help_, command_print_help_);
  textbox_help_->setFocus();
  timer_correct_focus_->start();
}

Help_form::~Help_form() = default;

std::string Help_form::Text() const { return textbox_help_->toPlainText().toStdString(); }

void Help_form::Command_print_help_Click() {
  platform::ErrorTrap trap(print_.dialogs, "Command_print_help_Click");
  trap.Run([&] {
    trap.step = 1;
    const std::vector<std::string> lines = SplitLines(Text());
    trap.step = 2;
    Print_To_Paper(print_, lines, textbox_help_->font());
  });
}

void Help_form::Timer_correct_focus_Timer() {
  platform::ErrorTrap trap(print_.dialogs, "Timer_correct_focus_Timer");
  trap.Run([&] {
    trap.step = 1;
    // A window still hidden at the first tick is left alone; the timer stops anyway, so there is
    // no second try.
    if (isVisible()) {
      raise();
      activateWindow();
    }
    trap.step = 2;
    timer_correct_focus_->stop();
  });
}

}  // namespace zelmar::windows
