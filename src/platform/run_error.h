// Run-time errors with the classic error numbers and their Russian
// descriptions, as the program's error report shows them.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace zelmar::platform {

// The error numbers the program meets.
enum class ErrorNumber : int {
  kInvalidCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// The Russian description of a number ("Файл не найден" for 53).
const char* ErrorDescription(ErrorNumber number);

// Maps a system error code (errno value) to the classic number.
ErrorNumber ErrorNumberFromErrno(int errno_value);

class RunError : public std::runtime_error {
 public:
  explicit RunError(ErrorNumber number);
  RunError(ErrorNumber number, const std::string& description);

  ErrorNumber number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  ErrorNumber number_;
  std::string description_;
};

// Throws the RunError that corresponds to errno_value.
[[noreturn]] void ThrowErrno(int errno_value);

// Converts any exception in flight to a RunError: RunError as it is,
// std::system_error and std::filesystem::filesystem_error by their errno,
// std::bad_alloc as 7, std::out_of_range as 9, std::invalid_argument as 13,
// std::overflow_error as 6, anything else as 5. Call only inside a catch.
RunError CurrentRunError();

}  // namespace zelmar::platform
