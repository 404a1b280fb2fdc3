#include "cli/cli_options.h"

namespace zelmar::cli {

std::string UsageText() {
  return "Использование: zelmar-cli encode|decode [--method 1|2|3] [--password-file ФАЙЛ]\n"
         "                  [--method-name] [--overwrite] ИСТОЧНИК ПАПКА_НАЗНАЧЕНИЯ\n"
         "  encode            закодировать ИСТОЧНИК в ПАПКА_НАЗНАЧЕНИЯ/имя.zlm\n"
         "  decode            раскодировать файл .zlm\n"
         "  --method N        1 без пароля, 2 с паролем, 3 комбо (по умолчанию 3)\n"
         "  --password-file F пароль из первой строки файла F\n"
         "  --method-name     добавить метод в имя закодированного файла\n"
         "  --overwrite       переписывать существующий файл без вопроса\n"
         "Путь результата выводится в стандартный вывод; код выхода 0 при успехе,\n"
         "1 при ошибке или отмене (Ctrl+C), 2 при неверной команде.\n";
}

std::variant<CliOptions, std::string> ParseCliArgs(const std::vector<std::string>& args) {
  CliOptions options;
  std::vector<std::string> positional;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_done || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    auto value = [&]() -> std::variant<std::string, std::monostate> {
      if (eq != std::string::npos) return arg.substr(eq + 1);
      if (i + 1 < args.size()) return args[++i];
      return std::monostate{};
    };
    if (name == "--method" || name == "--password-file") {
      auto v = value();
      if (std::holds_alternative<std::monostate>(v)) return "не задано значение для " + name;
      const std::string text = std::get<std::string>(v);
      if (name == "--password-file") {
        options.password_file = text;
      } else if (text == "1" || text == "2" || text == "3") {
        options.method = static_cast<std::int16_t>(text[0] - '0');
      } else {
        return "неверный метод: " + text;
      }
    } else if (eq == std::string::npos && name == "--method-name") {
      options.method_name = true;
    } else if (eq == std::string::npos && name == "--overwrite") {
      options.overwrite = true;
    } else {
      return "неизвестный параметр: " + arg;
    }
  }
  if (positional.size() != 3) return "нужны команда, ИСТОЧНИК и ПАПКА_НАЗНАЧЕНИЯ";
  if (positional[0] == "encode") {
    options.type_work = 0;
  } else if (positional[0] == "decode") {
    options.type_work = 1;
  } else {
    return "неизвестная команда: " + positional[0];
  }
  options.source = positional[1];
  options.dest_folder = positional[2];
  if (options.source.empty() || options.dest_folder.empty()) return "пустой путь";
  if (options.dest_folder.back() != '/') options.dest_folder += '/';
  return options;
}

}  // namespace zelmar::cli
