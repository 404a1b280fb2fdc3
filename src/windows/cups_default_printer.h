// The default printer as CUPS keeps it: the user's default where one is set
// (lpoptions), else the server's.
#pragma once

#include "windows/printer_functions.h"

namespace zelmar::windows {

class CupsDefaultPrinterStore : public DefaultPrinterStore {
 public:
  // The CUPS default destination ("name" or "name/instance"), with its make
  // and model and its device address; nullopt when CUPS names no default
  // (also when no CUPS server answers).
  std::optional<PrinterRef> Default() override;

  // Makes the destination named `printer.device_name` the user's default.
  // Writes nothing when it is the default already, so that a default that
  // comes from the server is not pinned in the user's settings. Throws
  // platform::RunError 68 when CUPS lists no such destination, 75 when the
  // setting cannot be written.
  void SetDefault(const PrinterRef& printer) override;
};

}  // namespace zelmar::windows
