/*
 * Builds the window's parts in their declaration order in the header: state, indicators, form, run
 * dialogs, platform, mirror, settings, then the run command. Each part therefore receives only
 * parts that are already built. It then points the form's run and tick hooks at them, and the
 * destructor clears those hooks.
 */
#include "main_form/main_window.h"

#include <utility>

#include "main_form/indicator_palette.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {

// The last argument runs after each run ends, so every finished run also saves the settings.
MainWindow::MainWindow(const MainWindowServices& services, std::string settings_path)
    : form_(services.dialogs, services.shell),
      run_dialogs_(services.dialogs, {&indicators_}),
      platform_{run_dialogs_, services.pump, form_.cancel_form(),
                services.fs,  services.env,  services.random},
      mirror_(indicators_, form_),
      settings_(form_, services.dialogs, services.fs, std::move(settings_path)),
      run_command_(form_, platform_, services.shell, state_, indicators_,
                   [this] { settings_.Settings(settings::kSave); }) {
  // Parented to the window, which deletes it.
  new IndicatorPalette(form_);
  // Both hooks capture this; they stay valid only while this object lives.
  form_.hooks().run = [this] { run_command_.Command_run_Click(); };
  form_.hooks().timer_tick = [this] { indicators_.Timer_Process_Timer(state_); };
}

// The body runs before any member is destroyed, and run_command_ goes before form_, so clearing
// the hooks first keeps a late click or tick from reaching a destroyed member.
MainWindow::~MainWindow() {
  form_.hooks().run = nullptr;
  form_.hooks().timer_tick = nullptr;
}

}  // namespace zelmar::main_form
