// The messages a job shows when it does not deliver, shared by Process and
// the run command's verification.
#pragma once

namespace zelmar::engine {

inline constexpr char kCancelledText[] = "Отменено пользователем.";
inline constexpr char kDecodingFailedText[] =
    "Декодирование файла не удалось (неверный пароль/метод декодирования или файл "
    "поврежден?). Операция прервана.";
inline constexpr char kCrcErrorText[] = "Ошибка CRC. Раскодированный файл не является исходным.";

}  // namespace zelmar::engine
