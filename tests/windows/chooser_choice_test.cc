#include "windows/chooser_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zelmar::windows {
namespace {

struct ChoiceCase {
  ChooserMode mode;
  const char* folder;
  const char* file_name;
  bool sets_source;
  const char* file_source;
  const char* file_dest;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << (c.mode == ChooserMode::kSourceFile ? "file " : "folder ") << c.folder << " + "
       << c.file_name;
}

class BuildChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BuildChoiceTest, WritesSourceAndDestWithOneSeparator) {
  const ChoiceCase& c = GetParam();
  const ChooserChoice choice = BuildChoice(c.mode, c.folder, c.folder, c.file_name);
  EXPECT_EQ(choice.sets_source, c.sets_source);
  EXPECT_EQ(choice.file_source, c.file_source);
  EXPECT_EQ(choice.file_dest, c.file_dest);
}

constexpr auto kFile = ChooserMode::kSourceFile;
constexpr auto kFolder = ChooserMode::kDestFolder;

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildChoiceTest,
    ::testing::Values(
        // A file gives its full path and, as destination, its folder.
        ChoiceCase{kFile, "/data", "report.txt", true, "/data/report.txt", "/data"},
        // At the root both keep a single separator.
        ChoiceCase{kFile, "/", "report.txt", true, "/report.txt", "/"},
        // A folder always ends in the separator; the root is one "/".
        ChoiceCase{kFolder, "/data", "", false, "", "/data/"},
        ChoiceCase{kFolder, "/", "", false, "", "/"},
        // A file selected in folder mode is not used.
        ChoiceCase{kFolder, "/data", "report.txt", false, "", "/data/"},
        // Names with Cyrillic letters and blanks pass through unchanged.
        ChoiceCase{kFile, "/home/u/Мои документы", "отчёт 1.doc", true,
                   "/home/u/Мои документы/отчёт 1.doc", "/home/u/Мои документы"}));

TEST(ChooserCaptionTest, NamesWhatIsChosen) {
  EXPECT_STREQ(ChooserCaption(kFile), "Выберите файл для обработки.");
  EXPECT_STREQ(ChooserCaption(kFolder), "Выберите папку сохранения результата.");
}

}  // namespace
}  // namespace zelmar::windows
