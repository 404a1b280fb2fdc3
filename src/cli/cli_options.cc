/*
 * Turns the arguments after the program name into a CliOptions or a usage-error message, and
 * supplies the help and version texts. ParseCliArgs walks the arguments once, splitting them into
 * long options and positional arguments. Options fill the result as they appear, so a repeated
 * option's last value wins. Positional arguments are checked only after the loop: the first names
 * the command, the last the destination folder, and the rest the sources. The rules that tie
 * options together are also checked after the loop, so the order of options on the line does not
 * matter.
 */
#include "cli/cli_options.h"

#include <charconv>

namespace zelmar::cli {
namespace {

// Where the positional arguments start: the command, then the sources and
// the destination folder.
constexpr std::size_t kMinPositional = 3;

// A descriptor number: decimal digits only, within int.
std::optional<int> ParseDescriptor(const std::string& text) {
  int fd = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, fd);
  // from_chars already rejects an empty text and a leading '+', and reports result_out_of_range
  // beyond int. The '-' test keeps negative numbers such as "-1" (kNoPasswordFd) out. stop != end
  // rejects trailing text, so "3x" gives nullopt.
  if (text.empty() || text[0] == '+' || text[0] == '-' || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return fd;
}

}  // namespace

std::string UsageText() {
  return "Использование: zelmar-cli encode|decode [--method 1|2|3]\n"
         "                  [--password-file ФАЙЛ | --password-fd N] [--method-name]\n"
         "                  [--overwrite] [--verify] [--keep-on-failure]\n"
         "                  ИСТОЧНИК... ПАПКА_НАЗНАЧЕНИЯ\n"
         "       zelmar-cli --help | --version\n"
         "  encode              закодировать каждый ИСТОЧНИК в ПАПКА_НАЗНАЧЕНИЯ/имя.zlm\n"
         "  decode              раскодировать файлы .zlm\n"
         "  --method N          1 без пароля, 2 с паролем, 3 комбо; при кодировании\n"
         "                      по умолчанию 3, при раскодировании без него метод\n"
         "                      определяется по файлу\n"
         "  --password-file F   пароль из первой строки файла F (до 4096 байт)\n"
         "  --password-fd N     пароль из первой строки открытого дескриптора N\n"
         "  --method-name       добавить метод в имя закодированного файла\n"
         "  --overwrite         переписывать существующий файл без вопроса\n"
         "  --verify            после кодирования раскодировать результат и сравнить\n"
         "                      с исходным; не прошедший проверку результат удаляется\n"
         "  --keep-on-failure   с --verify: оставить результат, не прошедший проверку\n"
         "  --help              эта справка\n"
         "  --version           версия программы\n"
         "Пароль спрашивается один раз для всех файлов. Пути результатов выводятся\n"
         "в стандартный вывод, по одному в строке. Код выхода: 0 все файлы обработаны,\n"
         "1 ошибка или отмена (Ctrl+C), 2 неверная команда, 3 все файлы обработаны,\n"
         "но путь не удалось вывести.\n";
}

std::string VersionText() { return std::string("zelmar-cli ") + ZELMAR_VERSION + "\n"; }

std::variant<CliOptions, std::string> ParseCliArgs(const std::vector<std::string>& args) {
  CliOptions options;
  std::vector<std::string> positional;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Anything not starting with "--" is positional, including "-" and single-dash words such as
    // "-v". After "--" every argument is positional, so a source named "--x" can be given as "--
    // --x".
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
    const bool has_value = eq != std::string::npos;
    // The value comes from "--name=value", else from the next argument. That argument is consumed
    // even if it starts with "--", so "--method --overwrite" reads "--overwrite" as the method and
    // fails.
    auto value = [&]() -> std::optional<std::string> {
      if (has_value) return arg.substr(eq + 1);
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == "--method" || name == "--password-file" || name == "--password-fd") {
      const std::optional<std::string> text = value();
      if (!text) return "не задано значение для " + name;
      if (name == "--password-file") {
        if (text->empty()) return "пустой путь в --password-file";
        options.password_file = *text;
      } else if (name == "--password-fd") {
        const std::optional<int> fd = ParseDescriptor(*text);
        if (!fd) return "неверный номер дескриптора: " + *text;
        options.password_fd = *fd;
      } else if (*text == "1" || *text == "2" || *text == "3") {
        options.method = static_cast<std::int16_t>((*text)[0] - '0');
      } else {
        return "неверный метод: " + *text;
      }
    } else if (has_value) {
      return "неизвестный параметр: " + arg;
    } else if (name == "--help" || name == "--version") {
      CliOptions about;
      about.request = name == "--help" ? CliRequest::kHelp : CliRequest::kVersion;
      return about;
    } else if (name == "--method-name") {
      options.method_name = true;
    } else if (name == "--overwrite") {
      options.overwrite = true;
    } else if (name == "--verify") {
      options.verify = true;
    } else if (name == "--keep-on-failure") {
      options.keep_on_failure = true;
    } else {
      return "неизвестный параметр: " + arg;
    }
  }
  // An empty password_file means not given; the empty-path check above keeps "--password-file="
  // from slipping past this test.
  if (!options.password_file.empty() && options.password_fd != kNoPasswordFd) {
    return "--password-file и --password-fd вместе не задаются";
  }
  // Example: "encode a b out" gives sources a and b and destination "out/"; "encode out" has too
  // few.
  if (positional.size() < kMinPositional) return "нужны команда, ИСТОЧНИК и ПАПКА_НАЗНАЧЕНИЯ";
  if (positional[0] == "encode") {
    options.type_work = engine::kEncode;
  } else if (positional[0] == "decode") {
    options.type_work = engine::kDecode;
  } else {
    return "неизвестная команда: " + positional[0];
  }
  if (options.verify && options.type_work != engine::kEncode) return "--verify только для encode";
  if (options.keep_on_failure && !options.verify) return "--keep-on-failure только с --verify";
  // At least three positional entries remain here, so sources holds at least one path.
  options.sources.assign(positional.begin() + 1, positional.end() - 1);
  options.dest_folder = positional.back();
  for (const std::string& source : options.sources) {
    if (source.empty()) return "пустой путь";
  }
  if (options.dest_folder.empty()) return "пустой путь";
  // "out" becomes "out/", so callers can append a file name directly.
  if (options.dest_folder.back() != '/') options.dest_folder += '/';
  // Decoding leaves method empty, so each file's own method is used.
  if (options.type_work == engine::kEncode && !options.method) options.method = kDefaultMethod;
  return options;
}

}  // namespace zelmar::cli
