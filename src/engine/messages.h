// The messages a job shows when it does not deliver, shared by Process and
// the run command's verification.
#pragma once

namespace zelmar::engine {

inline constexpr char kCancelledText[] = "Отменено пользователем.";
inline constexpr char kDecodingFailedText[] =
    "Декодирование файла не удалось (неверный пароль/метод декодирования или файл "
    "поврежден?). Операция прервана.";
inline constexpr char kCrcErrorText[] = "Ошибка CRC. Раскодированный файл не является исходным.";
// Followed by the full path of the name that does not fit.
inline constexpr char kNameTooLongText[] = "Слишком длинное имя файла: ";

}  // namespace zelmar::engine
