// The bundle of platform services one window, the command-line driver or a
// test hands to the logic. It owns nothing: the services outlive it.
#pragma once

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"

namespace zelmar::platform {

struct Platform {
  Dialogs& dialogs;
  EventPump& pump;
  CancelFlag& cancel;
  FileSystem& fs;
  Environment& env;
  Random& random;
};

}  // namespace zelmar::platform
