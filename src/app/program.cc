#include "app/program.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

#include "main_form/clickable_label.h"
#include "platform/error_trap.h"
#include "platform/qt/window_placer.h"
#include "settings/settings_path.h"
#include "settings/window_settings.h"
#include "windows/cancel_form.h"

namespace zelmar::app {
namespace {

// The two control libraries the start-up registers.
constexpr char kCommonControls[] = "ComCTL32.ocx";
constexpr char kCommonDialog[] = "ComDLG32.ocx";

}  // namespace

Program::Program(const ProgramServices& services, std::string program_folder)
    : services_(services),
      program_folder_(std::move(program_folder)),
      window_(services.window, settings::SettingsFilePath(program_folder_, services.window.env)),
      chooser_([this] {
        main_form::Main_form& form = window_.form();
        const main_form::MainFormControls& c = form.controls();
        windows::ChooserOwner owner{
            [&c] { return c.Type_decoding->isChecked(); },
            [&c](const std::string& text) { c.File_source->setText(QString::fromStdString(text)); },
            [&c](const std::string& text) { c.File_dest->setText(QString::fromStdString(text)); },
            [&form] { form.Enable_Main_Form(); }};
        return std::make_unique<windows::Choose_file_form>(chooser_state_, std::move(owner),
                                                           services_.window.dialogs);
      }),
      help_([this] {
        windows::PrintServices print{services_.printer_dialog, services_.default_printer,
                                     services_.window.dialogs};
        main_form::Main_form& form = window_.form();
        return std::make_unique<windows::Help_form>(print, [&form] { form.Enable_Main_Form(); });
      }) {
  main_form::Main_form::Hooks& hooks = form().hooks();
  hooks.show_help = [this] { ShowHelp(); };
  hooks.choose_file = [this](std::int16_t mode, const std::string& caption) {
    OpenChooser(mode, caption);
  };
  hooks.unload = [this] { Form_Unload(); };
  Form_Initialize();
  Form_Load();
}

Program::~Program() {
  main_form::Main_form::Hooks& hooks = form().hooks();
  hooks.show_help = nullptr;
  hooks.choose_file = nullptr;
  hooks.unload = nullptr;
}

std::string Program::RegistrationCommand(const std::string& program_folder, const char* library) {
  return "regsvr32 " + program_folder + "/" + library + " /s";
}

void Program::Form_Initialize() {
  platform::ErrorTrap trap(services_.window.dialogs, "Form_Initialize");
  trap.Run([&] {
    // The toolkit's controls need no initialisation of their own.
    trap.step = 1;
    trap.step = 2;
    services_.launcher.StartDetached(RegistrationCommand(program_folder_, kCommonControls));
    trap.step = 3;
    services_.launcher.StartDetached(RegistrationCommand(program_folder_, kCommonDialog));
    trap.step = 4;
    web_.URL_Site = main_form::kUrlSite;
    trap.step = 5;
    web_.URL_Program = main_form::kUrlProgram;
    trap.step = 6;
    web_.URL_Feedback = main_form::kUrlFeedback;
  });
  // Whatever was set: a failure above leaves the addresses empty.
  form().SetWebAddresses(web_);
}

void Program::Form_Load() {
  main_form::Main_form& form = this->form();
  const main_form::MainFormControls& c = form.controls();
  platform::ErrorTrap trap(services_.window.dialogs, "Form_Load");
  trap.Run([&] {
    // Step 1, the settings file path, was set when the window was made.
    trap.step = 2;
    window_.Settings(settings::kRestore);
    trap.step = 3;
    c.Label_url_program->setText(QString::fromStdString(web_.URL_Program));
    // The cancel window is the main window's own, loaded with it.
    trap.step = 4;
    help_.Load();
    trap.step = 5;
    chooser_.Load();
    trap.step = 6;
    // The help, made visible by the help button's reaction, takes the focus
    // as it is shown.
    if (!services_.window.fs.FileExists(settings_path())) form.Command_help_Click();
    trap.step = 7;
    form.Method_combo_Click();
  });
}

void Program::Form_Unload() {
  const main_form::MainFormControls& c = form().controls();
  platform::ErrorTrap trap(services_.window.dialogs, "Form_Unload");
  trap.Run([&] {
    trap.step = 1;
    if (c.Check_site->isChecked() && !terminating_) services_.window.shell.OpenUrl(web_.URL_Site);
    trap.step = 2;
    window_.Settings(settings::kSave);
    trap.step = 3;
    form().cancel_form().hide();
    trap.step = 4;
    chooser_.Unload();
    trap.step = 5;
    help_.Unload();
  });
}

void Program::Show() {
  form().show();
  // The help opened at load was made visible before the main window was;
  // bring it back in front.
  if (windows::Help_form* help = help_.form(); help != nullptr && help->isVisible()) {
    CenterOverMainWindow(*help);
    ShowAbove(*help);
  }
}

void Program::OpenArguments(const QStringList& paths) {
  for (const QString& argument : paths) {
    if (argument.isEmpty()) continue;
    const QString path =
        argument.startsWith(QLatin1String("file:")) ? QUrl(argument).toLocalFile() : argument;
    if (!form().OpenPath(path.toStdString(), true)) {
      services_.window.dialogs.MsgBox(kPathNotFound + argument.toStdString());
    }
  }
}

void Program::CenterOverMainWindow(QWidget& window) { platform::PlaceOverOwner(window, &form()); }

void Program::ShowAbove(QWidget& window) {
  // Native windows on both sides, so that the window manager keeps the
  // secondary window above the main one.
  form().winId();
  window.winId();
  window.windowHandle()->setTransientParent(form().windowHandle());
  // Where the user left a window that is on screen already, it stays.
  if (!window.isVisible()) CenterOverMainWindow(window);
  window.show();
  window.raise();
  window.activateWindow();
}

void Program::ShowHelp() { ShowAbove(help_.Load()); }

void Program::OpenChooser(std::int16_t mode, const std::string& caption) {
  chooser_state_.mode = static_cast<windows::ChooserMode>(mode);
  chooser_.Load();
  Choose_File();
  if (windows::Choose_file_form* chooser = chooser_.form())
    chooser->setWindowTitle(QString::fromStdString(caption));
}

void Program::Choose_File() {
  platform::ErrorTrap trap(services_.window.dialogs, "Choose_File");
  trap.Run([&] {
    trap.step = 1;
    ShowAbove(chooser_.Load());
    trap.step = 2;
    form().setEnabled(false);
  });
}

bool Program::CloseForTermination() {
  // Both enable the main window as they unload; neither can be open while a
  // job runs, since the main window that opens them is disabled then.
  if (windows::Choose_file_form* chooser = chooser_.form(); chooser && chooser->isVisible()) {
    chooser_.Unload();
  }
  if (windows::Help_form* help = help_.form(); help && help->isVisible()) help_.Unload();
  if (!form().isEnabled()) return false;
  terminating_ = true;
  if (form().close()) return true;
  terminating_ = false;
  return false;
}

}  // namespace zelmar::app
