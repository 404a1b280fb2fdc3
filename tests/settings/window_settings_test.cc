/*
 * Tests Settings, which saves a window's persisted controls and position to an INI file or
 * restores them from one, using a fake main window and a real temporary folder. FakeMainForm
 * serves as both the WindowModel and the WindowPosition. It records every SetText and SetValue in
 * `sets`, in call order, and mimics option groups. SetUp gives each test its own folder, Run calls
 * Settings in a given mode, and FileText reads back the file that was written. ParseBoolean and
 * SettingsFilePath are tested here too.
 */
#include "settings/window_settings.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "settings/ini_functions.h"
#include "settings/settings_path.h"

namespace zelmar::settings {
namespace {

namespace fs = std::filesystem;

// Maps the platform file operations onto std::filesystem, so Settings works on real files in the
// test folder; CopyFile overwrites an existing target.
class LocalFileSystem : public platform::FileSystem {
 public:
  bool FileExists(const std::string& path) override { return fs::is_regular_file(path); }
  bool FolderExists(const std::string& path) override { return fs::is_directory(path); }
  void CreateTextFile(const std::string& path) override { std::ofstream(path).close(); }
  void CopyFile(const std::string& s, const std::string& d) override {
    fs::copy_file(s, d, fs::copy_options::overwrite_existing);
  }
  void DeleteFile(const std::string& path) override { fs::remove(path); }
};

// The main window's persisted controls in collection order, with the design
// values the window starts with; a button stands in for the skipped kinds.
class FakeMainForm : public WindowModel, public WindowPosition {
 public:
  // The order of the Add calls is the collection order Settings walks. The CommandButton and
  // PictureBox entries are kinds that Settings skips, since no key is saved for them.
  FakeMainForm() {
    Add(kCheckBox, "Check_code_file_delete", 1);
    Add(kCheckBox, "Check_code_file", 1);
    Add("CommandButton", "Command_run", 0);
    Add(kOptionButton, "Method_combo", 1);
    Add(kCheckBox, "Check_method_name", 0);
    Add(kCheckBox, "Check_site", 1);
    Add(kCheckBox, "Check_rewrite", 0);
    Add(kOptionButton, "Method_nopassword", 0);
    Add(kOptionButton, "Method_password", 0);
    Add(kTextBox, "File_dest", 0);
    Add(kTextBox, "File_source", 0);
    Add("PictureBox", "Picture1", 0);
    Add(kOptionButton, "Type_coding", 1);
    Add(kOptionButton, "Type_decoding", 0);
  }

  std::string Name() const override { return "Main_form"; }
  std::vector<ControlRef> Controls() const override { return controls_; }
  // GetText and GetValue use at(), so reading a control that Add never registered throws
  // std::out_of_range.
  std::string GetText(const ControlRef& c) const override { return texts.at(c.name); }
  void SetText(const ControlRef& c, const std::string& text) override {
    texts[c.name] = text;
    sets.push_back(c.name);
  }
  int GetValue(const ControlRef& c) const override { return values.at(c.name); }
  void SetValue(const ControlRef& c, int value) override {
    // An option group: selecting one clears the others.
    if (c.type_name == kOptionButton && value) {
      // The group is chosen by name prefix: names starting with "Type_" form one group, and every
      // other option button is treated as part of the "Method_" group.
      const char* group = c.name.rfind("Type_", 0) == 0 ? "Type_" : "Method_";
      for (auto& [name, v] : values) {
        // Cleared buttons are changed directly in `values` and are not recorded in `sets`.
        if (name.rfind(group, 0) == 0) v = 0;
      }
    }
    values[c.name] = value;
    sets.push_back(c.name);
  }
  double LeftTwips() const override { return left; }
  double TopTwips() const override { return top; }
  void SetLeftTwips(double twips) override { left = twips; }
  void SetTopTwips(double twips) override { top = twips; }

  std::map<std::string, int> values;
  std::map<std::string, std::string> texts;
  std::vector<std::string> sets;
  // These are the design position; the restore tests compare against 1500 and 2250.
  double left = 1500;
  double top = 2250;

 private:
  // Text boxes start with an empty text. Every other kind, skipped kinds included, gets an entry
  // in `values`.
  void Add(const char* kind, const char* name, int value) {
    controls_.push_back({kind, name});
    if (std::string(kind) == kTextBox) {
      texts[name] = "";
    } else {
      values[name] = value;
    }
  }
  std::vector<ControlRef> controls_;
};

class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the random seed and the test name so that tests do not share a file.
    // remove_all clears anything left from an earlier run.
    dir_ = fs::temp_directory_path() /
           ("zelmar_ws_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "Settings.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Run(std::int16_t mode, FakeMainForm& form) {
    Settings(dialogs_, fs_, path_, mode, form, form, "Main_form");
  }
  // Reads the file bytes unchanged, so line ends are kept.
  std::string FileText() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string path_;
  zelmar::testing::FakeDialogs dialogs_;
  LocalFileSystem fs_;
};

// Restoring with no file must leave every control untouched, create no file and show no message.
TEST_F(WindowSettingsTest, RestoreWithoutFileChangesNothing) {
  FakeMainForm form;
  Run(kRestore, form);
  EXPECT_TRUE(form.sets.empty());
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_TRUE(dialogs_.Texts().empty());
}

TEST_F(WindowSettingsTest, SaveWritesKeysInCollectionOrder) {
  FakeMainForm form;
  form.texts["File_source"] = "/home/u/отчёт.doc";
  // Keys carry the window name as a prefix. Check boxes are saved as numbers and option buttons as
  // True/False. The position goes to a separate Program_Settings section.
  Run(kSave, form);
  std::string text = FileText();
  std::vector<std::string> expected = {
      "[Main_form]",
      "Main_form_Check_code_file_delete=1",
      "Main_form_Check_code_file=1",
      "Main_form_Method_combo=True",
      "Main_form_Check_method_name=0",
      "Main_form_Check_site=1",
      "Main_form_Check_rewrite=0",
      "Main_form_Method_nopassword=False",
      "Main_form_Method_password=False",
      "Main_form_File_dest=",
      "Main_form_File_source=/home/u/отчёт.doc",
      "Main_form_Type_coding=True",
      "Main_form_Type_decoding=False",
      "[Program_Settings]",
      "Form_Left=1500",
      "Form_Top=2250",
  };
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> got;
  // Line ends and blank lines are dropped, so only the content and order of the lines are
  // compared.
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) got.push_back(line);
  }
  EXPECT_EQ(got, expected);
}

TEST_F(WindowSettingsTest, SaveThenRestoreReproducesEverything) {
  FakeMainForm saved;
  // SetValue is used so that group clearing applies: Method_combo and Type_coding drop to 0 before
  // the save.
  saved.SetValue({kOptionButton, "Method_password"}, 1);
  saved.SetValue({kOptionButton, "Type_decoding"}, 1);
  saved.values["Check_rewrite"] = 1;
  saved.values["Check_site"] = 0;
  saved.texts["File_dest"] = "/tmp/out/";
  saved.left = 3000;
  saved.top = 450;
  Run(kSave, saved);

  FakeMainForm restored;
  Run(kRestore, restored);
  // Whole maps are compared, so every control must come back equal, including the design values of
  // the skipped kinds.
  EXPECT_EQ(restored.values, saved.values);
  EXPECT_EQ(restored.texts, saved.texts);
  EXPECT_EQ(restored.left, 3000);
  EXPECT_EQ(restored.top, 450);
  // The type options come last, so their reactions see every other value.
  ASSERT_GE(restored.sets.size(), 2u);
  // The last two sets recorded are the two type options, in collection order.
  EXPECT_EQ(restored.sets[restored.sets.size() - 2], "Type_coding");
  EXPECT_EQ(restored.sets.back(), "Type_decoding");
  EXPECT_TRUE(dialogs_.Texts().empty());
}

TEST_F(WindowSettingsTest, MissingKeyStopsRestoreWithReport) {
  {
    std::ofstream out(path_);
    // The file lacks Main_form_Check_rewrite, which falls between Check_site and Method_nopassword
    // in collection order.
    out << "[Main_form]\r\n"
           "Main_form_Check_code_file_delete=0\r\n"
           "Main_form_Check_code_file=0\r\n"
           "Main_form_Method_combo=False\r\n"
           "Main_form_Check_method_name=1\r\n"
           "Main_form_Check_site=0\r\n"
           "Main_form_Method_nopassword=False\r\n"
           "Main_form_Method_password=True\r\n"
           "Main_form_File_dest=/x/\r\n"
           "Main_form_File_source=/x/a.txt\r\n"
           "Main_form_Type_coding=False\r\n"
           "Main_form_Type_decoding=True\r\n"
           "[Program_Settings]\r\nForm_Left=15\r\nForm_Top=30\r\n";
  }
  FakeMainForm form;
  Run(kRestore, form);
  // Exactly one report is expected; only its fixed prefix, naming Settings and error 13, is
  // checked, not the line number after it.
  ASSERT_EQ(dialogs_.Texts().size(), 1u);
  EXPECT_EQ(
      dialogs_.Texts()[0].rfind("Ошибка функции Settings №13, 'Несоответствие типа', строка ", 0),
      0u)
      << dialogs_.Texts()[0];
  // Restored before the missing key...
  EXPECT_EQ(form.values["Check_code_file_delete"], 0);
  EXPECT_EQ(form.values["Check_method_name"], 1);
  EXPECT_EQ(form.values["Check_site"], 0);
  // ...and design values from it on.
  EXPECT_EQ(form.values["Method_combo"], 0);  // cleared by the stored False
  // Method_password is stored as True but comes after the missing key, so it keeps its design
  // value of 0.
  EXPECT_EQ(form.values["Method_password"], 0);
  EXPECT_EQ(form.values["Type_coding"], 1);
  EXPECT_EQ(form.values["Type_decoding"], 0);
  EXPECT_EQ(form.texts["File_dest"], "");
  // The position is not restored either, because its section is read after the failure.
  EXPECT_EQ(form.left, 1500);
  EXPECT_EQ(form.top, 2250);
}

TEST_F(WindowSettingsTest, OtherModesDoNothingAndUnknownKeysSurviveSave) {
  {
    std::ofstream out(path_);
    out << "[Main_form]\nMain_form_Old_control=keep me\n";
  }
  FakeMainForm form;
  // A mode that is neither save nor restore touches no control and leaves the file byte for byte
  // as it was.
  Run(2, form);
  EXPECT_TRUE(form.sets.empty());
  EXPECT_EQ(FileText(), "[Main_form]\nMain_form_Old_control=keep me\n");

  Run(kSave, form);
  // Saving rewrites the form's own keys but keeps a key that no control owns.
  EXPECT_EQ(ReadIni(dialogs_, path_, "Main_form", "Main_form_Old_control"), "keep me");
  FakeMainForm restored;
  // The extra key does not disturb a restore, which raises no report.
  Run(kRestore, restored);
  EXPECT_TRUE(dialogs_.Texts().empty());
}

TEST(ParseBooleanTest, AcceptsWhatSaveWritesAndLegacyWords) {
  // Besides the words Save writes, other letter case, the Russian words and "-1"/"0" are accepted.
  // Empty or unknown text throws RunError instead of giving false.
  EXPECT_TRUE(ParseBoolean(kTrueText));
  EXPECT_FALSE(ParseBoolean(kFalseText));
  EXPECT_TRUE(ParseBoolean("TRUE"));
  EXPECT_TRUE(ParseBoolean("Истина"));
  EXPECT_FALSE(ParseBoolean("Ложь"));
  EXPECT_TRUE(ParseBoolean("-1"));
  EXPECT_FALSE(ParseBoolean("0"));
  EXPECT_THROW(ParseBoolean(""), platform::RunError);
  EXPECT_THROW(ParseBoolean("maybe"), platform::RunError);
}

// An unset variable reads as an empty string; the temporary folder is fixed.
class MapEnvironment : public platform::Environment {
 public:
  std::string GetEnv(const std::string& name) const override {
    auto it = vars.find(name);
    return it == vars.end() ? "" : it->second;
  }
  std::string TempFolder() const override { return "/tmp/"; }
  std::map<std::string, std::string> vars;
};

TEST_F(WindowSettingsTest, SettingsPathFallsBackToConfigFolder) {
  MapEnvironment env;
  env.vars["XDG_CONFIG_HOME"] = (dir_ / "config").string();
  // A writable program folder keeps the file beside the program.
  EXPECT_EQ(SettingsFilePath(dir_.string(), env), (dir_ / "Settings.ini").string());

  // A folder that cannot be written (here: one that is not there, which
  // holds even for root) sends the file to the configuration folder.
  std::string program = (dir_ / "no-such-bin").string();
  // Falling back also creates the zelmar folder, as the next check confirms.
  EXPECT_EQ(SettingsFilePath(program, env), (dir_ / "config" / "zelmar" / "Settings.ini").string());
  EXPECT_TRUE(fs::is_directory(dir_ / "config" / "zelmar"));
  // A system folder never holds it, even where it can be written (root).
  for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    // System program folders always send the file to the configuration folder.
    EXPECT_EQ(SettingsFilePath(system, env), (dir_ / "config" / "zelmar" / "Settings.ini").string())
        << system;
  }
  // Without XDG_CONFIG_HOME, the path is built from HOME plus ".config".
  env.vars.erase("XDG_CONFIG_HOME");
  env.vars["HOME"] = (dir_ / "home").string();
  EXPECT_EQ(SettingsFilePath(program, env),
            (dir_ / "home" / ".config" / "zelmar" / "Settings.ini").string());
}

}  // namespace
}  // namespace zelmar::settings
