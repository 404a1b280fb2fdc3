/*
 * Turns error numbers into their Russian descriptions and system error codes into error numbers,
 * and builds RunError exceptions from either. ThrowErrno and CurrentRunError both go through
 * ErrorNumberFromErrno, so a failed system call and a caught standard system error end with the
 * same number and text. CurrentRunError rethrows the exception in flight and tests it against a
 * fixed order of catch clauses.
 */
#include "platform/run_error.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <new>

namespace zelmar::platform {

// Every enumerator has a case; the return after the switch covers an int cast to ErrorNumber
// outside the enum, such as ErrorNumber(99).
const char* ErrorDescription(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::kInvalidCall: return "Недопустимый вызов процедуры или аргумент";
    case ErrorNumber::kOverflow: return "Переполнение";
    case ErrorNumber::kOutOfMemory: return "Не хватает памяти";
    case ErrorNumber::kSubscriptOutOfRange: return "Индекс выходит за пределы допустимого диапазона";
    case ErrorNumber::kTypeMismatch: return "Несоответствие типа";
    case ErrorNumber::kBadFileNameOrNumber: return "Неправильное имя или номер файла";
    case ErrorNumber::kFileNotFound: return "Файл не найден";
    case ErrorNumber::kDiskFull: return "Диск заполнен";
    case ErrorNumber::kInputPastEndOfFile: return "Ввод за концом файла";
    case ErrorNumber::kDeviceUnavailable: return "Устройство недоступно";
    case ErrorNumber::kPermissionDenied: return "Доступ запрещен";
    case ErrorNumber::kPathFileAccessError: return "Ошибка доступа к пути/файлу";
    case ErrorNumber::kPathNotFound: return "Путь не найден";
  }
  return "Ошибка приложения";
}

// Several errno values fold into one number: EROFS and ETXTBSY count as permission denied, EDQUOT
// and EFBIG as disk full. Any value not listed, 0 included, becomes 75.
ErrorNumber ErrorNumberFromErrno(int errno_value) {
  switch (errno_value) {
    case ENOENT: return ErrorNumber::kFileNotFound;
    case ENOTDIR: return ErrorNumber::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return ErrorNumber::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::kDiskFull;
    case EIO:
    case ENXIO:
    case ENODEV: return ErrorNumber::kDeviceUnavailable;
    case EBADF:
    case EMFILE:
    case ENFILE:
    case ENAMETOOLONG: return ErrorNumber::kBadFileNameOrNumber;
    case ENOMEM: return ErrorNumber::kOutOfMemory;
    case EOVERFLOW: return ErrorNumber::kOverflow;
    default: return ErrorNumber::kPathFileAccessError;
  }
}

// A number alone gets its standard description as both the what() text and description().
RunError::RunError(ErrorNumber number) : RunError(number, ErrorDescription(number)) {}

RunError::RunError(ErrorNumber number, const std::string& description)
    : std::runtime_error(description), number_(number), description_(description) {}

void ThrowErrno(int errno_value) { throw RunError(ErrorNumberFromErrno(errno_value)); }

// The code's value is read as an errno whatever its error category.
RunError CurrentRunError() {
  try {
    // Rethrows the exception being handled; with none in flight std::terminate is called, hence
    // only inside a catch.
    throw;
  } catch (const RunError& e) {
    return e;
  } catch (const std::filesystem::filesystem_error& e) {
    return RunError(ErrorNumberFromErrno(e.code().value()));
  } catch (const std::system_error& e) {
    return RunError(ErrorNumberFromErrno(e.code().value()));
  } catch (const std::bad_alloc&) {
    return RunError(ErrorNumber::kOutOfMemory);
  } catch (const std::out_of_range&) {
    return RunError(ErrorNumber::kSubscriptOutOfRange);
  } catch (const std::invalid_argument&) {
    return RunError(ErrorNumber::kTypeMismatch);
  } catch (const std::overflow_error&) {
    return RunError(ErrorNumber::kOverflow);
  } catch (...) {
    // Catches anything not matched above, including exceptions of non-standard types.
    return RunError(ErrorNumber::kInvalidCall);
  }
}

}  // namespace zelmar::platform
