/*
 * Reads and sets the CUPS default destination. Each call takes its own snapshot of the destination
 * list through Dests, which frees the list when the call returns. SetDefault finds the wanted
 * entry in that snapshot, moves the is_default flag to it, and writes the whole list back with
 * cupsSetDests2.
 */
#include "windows/cups_default_printer.h"

#include <cups/cups.h>

#include "platform/run_error.h"

namespace zelmar::windows {

namespace {

using platform::ErrorNumber;
using platform::RunError;

// The destinations CUPS lists, freed on scope exit.
class Dests {
 public:
  Dests() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
  ~Dests() { cupsFreeDests(count_, dests_); }
  Dests(const Dests&) = delete;
  Dests& operator=(const Dests&) = delete;

  cups_dest_t* Default() const { return cupsGetDest(nullptr, nullptr, count_, dests_); }
  cups_dest_t* Find(const std::string& device_name) const {
    const std::size_t slash = device_name.find('/');
    const std::string name = device_name.substr(0, slash);
    const std::string instance =
        slash == std::string::npos ? std::string() : device_name.substr(slash + 1);
    // Splits at the first "/": "office/duplex" looks up "office" with instance "duplex", while
    // "office" alone is looked up with a null instance.
    return cupsGetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), count_, dests_);
  }
  int count() const { return count_; }
  cups_dest_t* data() const { return dests_; }

 private:
  // Declared before count_, so its nullptr initialiser runs first; the count_ initialiser then
  // fills it through cupsGetDests2.
  cups_dest_t* dests_ = nullptr;
  int count_;
};

std::string DeviceName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

std::string Option(const cups_dest_t& dest, const char* option) {
  const char* value = cupsGetOption(option, dest.num_options, dest.options);
  // A missing option gives "" rather than a null pointer.
  return value != nullptr ? value : "";
}

}  // namespace

std::optional<PrinterRef> CupsDefaultPrinterStore::Default() {
  const Dests dests;
  const cups_dest_t* dest = dests.Default();
  if (dest == nullptr) return std::nullopt;
  return PrinterRef{DeviceName(*dest), Option(*dest, "printer-make-and-model"),
                    Option(*dest, "device-uri")};
}

void CupsDefaultPrinterStore::SetDefault(const PrinterRef& printer) {
  const Dests dests;
  cups_dest_t* wanted = dests.Find(printer.device_name);
  if (wanted == nullptr) throw RunError(ErrorNumber::kDeviceUnavailable);
  if (wanted == dests.Default()) return;
  // Every flag is cleared first, so only one destination is marked default in what is written.
  for (int i = 0; i < dests.count(); ++i) dests.data()[i].is_default = 0;
  wanted->is_default = 1;
  if (cupsSetDests2(CUPS_HTTP_DEFAULT, dests.count(), dests.data()) != 0)
    throw RunError(ErrorNumber::kPathFileAccessError);
}

}  // namespace zelmar::windows
