// The paths the program is started with (`zelmar FILE`), applied after the
// saved settings.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>
#include <string>
#include <vector>

#include "app/program.h"
#include "program_fixture.h"

namespace zelmar::app {
namespace {

// Each test gets a "work files" folder holding an encoded .zlm file and a plain .doc file, created
// when the fixture is built.
class ProgramArgumentsTest : public testing::ProgramFixture {
 protected:
  // A settings file from an earlier run that encoded /saved/old.doc into
  // /saved/out/.
  void SaveEarlierRequest() {
    // A start without a settings file opens the help over a disabled main window, so the help is
    // closed first; otherwise the main window refuses to close and nothing is saved.
    auto first = Start();
    first->help().form()->close();
    const main_form::MainFormControls& c = first->form().controls();
    c.Type_coding->setChecked(true);
    c.File_source->setText("/saved/old.doc");
    c.File_dest->setText("/saved/out/");
    ASSERT_TRUE(first->form().close());
    // Forgets the first run's messages, so each test checks only the messages of its own run.
    dialogs.shown.clear();
  }

  static std::string Source(Program& program) {
    return program.form().controls().File_source->text().toStdString();
  }
  static std::string Dest(Program& program) {
    return program.form().controls().File_dest->text().toStdString();
  }
  static bool Decoding(Program& program) {
    return program.form().controls().Type_decoding->isChecked();
  }

  // MakeDir's result ends in a separator, and a file argument's destination is expected to equal
  // it exactly.
  const std::string work_ = dir.MakeDir("work files");
  const std::string zlm_ = dir.Write("work files/report.zlm", "encoded");
  const std::string doc_ = dir.Write("work files/report.doc", "text");
};

TEST_F(ProgramArgumentsTest, AnEncodedFileStartsReadyToDecodeIntoItsFolder) {
  SaveEarlierRequest();
  auto program = Start();
  // Arguments are applied after Start has loaded the saved settings, so they override them.
  program->OpenArguments({QString::fromStdString(zlm_)});
  EXPECT_EQ(Source(*program), zlm_);
  EXPECT_TRUE(Decoding(*program));
  // The argument wins over the saved destination.
  EXPECT_EQ(Dest(*program), work_);
  EXPECT_TRUE(dialogs.Texts().empty());
}

TEST_F(ProgramArgumentsTest, APlainFileSelectsEncodingAndAFileUrlCountsAsItsPath) {
  SaveEarlierRequest();
  auto program = Start();
  // Decoding is ticked first, so the test shows that a plain file switches the request back to
  // encoding.
  program->form().controls().Type_decoding->setChecked(true);
  program->OpenArguments({QUrl::fromLocalFile(QString::fromStdString(doc_)).toString()});
  EXPECT_EQ(Source(*program), doc_);
  EXPECT_FALSE(Decoding(*program));
  EXPECT_EQ(Dest(*program), work_);
}

TEST_F(ProgramArgumentsTest, AFolderIsTheDestinationAndLaterPathsWin) {
  SaveEarlierRequest();
  const std::string other = dir.MakeDir("other");
  auto program = Start();
  program->OpenArguments({QString::fromStdString(other)});
  EXPECT_EQ(Source(*program), "/saved/old.doc");
  EXPECT_EQ(Dest(*program), other);

  // A file, then a folder: the file's folder gives way to the folder.
  program->OpenArguments({QString::fromStdString(zlm_), QString::fromStdString(other)});
  EXPECT_EQ(Source(*program), zlm_);
  EXPECT_EQ(Dest(*program), other);
}

TEST_F(ProgramArgumentsTest, AMissingPathIsReportedAndTheSavedRequestStays) {
  SaveEarlierRequest();
  auto program = Start();
  // Never created, so the path does not exist.
  const std::string missing = dir / "work files/gone.zlm";
  // An empty argument names nothing and says nothing.
  program->OpenArguments({QString(), QString::fromStdString(missing)});
  // Only one message: the empty argument produced none.
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{kPathNotFound + missing});
  EXPECT_EQ(Source(*program), "/saved/old.doc");
  EXPECT_EQ(Dest(*program), "/saved/out/");
  // The saved request was an encoding, so decoding stays unticked.
  EXPECT_FALSE(Decoding(*program));
}

// No earlier settings, so this is a first start and the help opens.
TEST_F(ProgramArgumentsTest, OnAFirstStartTheHelpStaysOpenOverTheFilledRequest) {
  auto program = Start();
  program->OpenArguments({QString::fromStdString(zlm_)});
  ASSERT_NE(program->help().form(), nullptr);
  EXPECT_TRUE(program->help().form()->isVisible());
  // The main window stays disabled under the help while the arguments fill it.
  EXPECT_FALSE(program->form().isEnabled());
  EXPECT_EQ(Source(*program), zlm_);
  EXPECT_TRUE(Decoding(*program));
}

}  // namespace
}  // namespace zelmar::app
