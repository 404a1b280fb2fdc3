// The main window as the desktop reaches it: files and folders dropped on
// it, and the keyboard (Enter, F1, Tab to the link, mnemonics).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <string>
#include <utility>
#include <vector>

#include "gui_doubles.h"
#include "main_form/clickable_label.h"
#include "main_form/main_form.h"
#include "main_form/web_addresses.h"
#include "platform/testing/temp_dir.h"
#include "windows/cancel_form.h"

namespace zelmar::main_form {
namespace {

using testing::RecordingDialogs;
using testing::RecordingShell;

QUrl Local(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

std::string Text(const QLineEdit* field) { return field->text().toStdString(); }

class MainFormDesktopTest : public ::testing::Test {
 protected:
  MainFormDesktopTest() {
    form_.hooks().run = [this] { ++runs_; };
    form_.hooks().show_help = [this] { ++helps_; };
    form_.hooks().choose_file = [this](std::int16_t mode, const std::string&) {
      chooser_modes_.push_back(mode);
    };
  }

  struct DragOutcome {
    bool entered;
    bool dropped;
    Qt::DropAction action;
  };

  // Drags `urls` onto `target` and drops them there, as the window system
  // delivers a drag: enter, then drop (the drop is sent even when the enter
  // was refused, to see that the drop refuses too).
  static DragOutcome Drop(QWidget* target, const QList<QUrl>& urls,
                          Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(target, &drop);
    return {enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
  }

  // Shows the window and makes it the active one, so that keys and
  // shortcuts reach it.
  void ShowActive() {
    form_.show();
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  testing::TempDir dir_;
  const std::string doc_ = dir_.Write("report.doc", "text");
  const std::string zlm_ = dir_.Write("report.zlm", "encoded");
  const std::string folder_ = dir_.MakeDir("out");
  RecordingDialogs dialogs_;
  RecordingShell shell_;
  Main_form form_{dialogs_, shell_};
  const MainFormControls& c_ = form_.controls();
  int runs_ = 0;
  int helps_ = 0;
  std::vector<std::int16_t> chooser_modes_;
};

TEST_F(MainFormDesktopTest, DroppedFileBecomesTheSourceAndSelectsTheKindOfWork) {
  struct Case {
    const char* name;
    bool decoding_before;
    std::string file;
    bool decoding_after;
  };
  const Case cases[] = {
      {"encoded file while encoding", false, zlm_, true},
      {"encoded file while decoding", true, zlm_, true},
      {"plain file while decoding", true, doc_, false},
      {"plain file while encoding", false, doc_, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    (test.decoding_before ? c_.Type_decoding : c_.Type_coding)->setChecked(true);
    c_.File_source->clear();
    c_.File_dest->clear();

    const DragOutcome outcome = Drop(&form_, {Local(test.file)});
    EXPECT_TRUE(outcome.entered);
    EXPECT_TRUE(outcome.dropped);
    // The type reaction that ran kept the source: it fits the kind of work.
    EXPECT_EQ(Text(c_.File_source), test.file);
    EXPECT_EQ(c_.Type_decoding->isChecked(), test.decoding_after);
    // An empty destination takes the file's folder.
    EXPECT_EQ(Text(c_.File_dest), dir_.path());
  }
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MainFormDesktopTest, DroppedFolderBecomesTheDestinationAndAFileKeepsOne) {
  c_.File_source->setText("/elsewhere/old.doc");
  Drop(&form_, {Local(folder_)});
  EXPECT_EQ(Text(c_.File_dest), folder_);
  EXPECT_EQ(Text(c_.File_source), "/elsewhere/old.doc");

  // Given without its closing separator, the folder still ends in one.
  std::string bare = folder_;
  bare.pop_back();
  c_.File_dest->clear();
  Drop(&form_, {Local(bare)});
  EXPECT_EQ(Text(c_.File_dest), folder_);

  // A chosen destination stays when a file is dropped.
  Drop(&form_, {Local(doc_)});
  EXPECT_EQ(Text(c_.File_source), doc_);
  EXPECT_EQ(Text(c_.File_dest), folder_);
}

TEST_F(MainFormDesktopTest, TheFirstUsableOfSeveralAddressesIsTaken) {
  const QList<QUrl> urls = {QUrl("https://zelmar.example/report.zlm"), Local(dir_ / "missing.doc"),
                            Local(folder_), Local(zlm_)};
  EXPECT_TRUE(Drop(&form_, urls).dropped);
  EXPECT_EQ(Text(c_.File_dest), folder_);
  EXPECT_EQ(Text(c_.File_source), "");
  EXPECT_TRUE(c_.Type_coding->isChecked());
}

TEST_F(MainFormDesktopTest, DragsWithoutAUsableLocalPathAreRefused) {
  const std::vector<std::pair<const char*, QList<QUrl>>> drags = {
      {"remote only", {QUrl("https://zelmar.example/report.zlm")}},
      {"missing file", {Local(dir_ / "missing.zlm")}},
      {"no address", {}},
  };
  for (const auto& [name, urls] : drags) {
    SCOPED_TRACE(name);
    for (QWidget* target : {static_cast<QWidget*>(&form_), static_cast<QWidget*>(c_.File_source)}) {
      const DragOutcome outcome = Drop(target, urls);
      EXPECT_FALSE(outcome.entered);
      EXPECT_FALSE(outcome.dropped);
    }
    EXPECT_EQ(Text(c_.File_source), "");
    EXPECT_EQ(Text(c_.File_dest), "");
  }
}

TEST_F(MainFormDesktopTest, AFileDroppedOnAFieldGoesWhereItBelongsNotIntoTheText) {
  // Dropped on the destination field, a file is still the source.
  EXPECT_TRUE(Drop(c_.File_dest, {Local(zlm_)}).dropped);
  EXPECT_EQ(Text(c_.File_source), zlm_);
  EXPECT_TRUE(c_.Type_decoding->isChecked());
  EXPECT_EQ(Text(c_.File_dest), dir_.path());

  EXPECT_TRUE(Drop(c_.File_source, {Local(folder_)}).dropped);
  EXPECT_EQ(Text(c_.File_source), zlm_);
  EXPECT_EQ(Text(c_.File_dest), folder_);
}

TEST_F(MainFormDesktopTest, ADropIsACopyNeverAMove) {
  const DragOutcome offered_all = Drop(&form_, {Local(doc_)});
  EXPECT_EQ(offered_all.action, Qt::CopyAction);
  const DragOutcome link_only = Drop(&form_, {Local(doc_)}, Qt::LinkAction);
  EXPECT_TRUE(link_only.dropped);
  EXPECT_EQ(link_only.action, Qt::LinkAction);

  c_.File_source->clear();
  const DragOutcome move_only = Drop(&form_, {Local(doc_)}, Qt::MoveAction);
  EXPECT_FALSE(move_only.entered);
  EXPECT_FALSE(move_only.dropped);
  EXPECT_EQ(Text(c_.File_source), "");
}

TEST_F(MainFormDesktopTest, NothingIsTakenWhileTheWindowIsBlocked) {
  // Disabled: a chooser or the help is open, or a job runs.
  form_.setEnabled(false);
  EXPECT_FALSE(Drop(&form_, {Local(doc_)}).dropped);
  form_.setEnabled(true);
  // A job in progress shows the cancel window.
  form_.cancel_form().show();
  EXPECT_FALSE(Drop(&form_, {Local(doc_)}).dropped);
  EXPECT_FALSE(Drop(c_.File_source, {Local(doc_)}).dropped);
  form_.cancel_form().hide();
  EXPECT_EQ(Text(c_.File_source), "");

  EXPECT_TRUE(Drop(&form_, {Local(doc_)}).dropped);
  EXPECT_EQ(Text(c_.File_source), doc_);
}

TEST_F(MainFormDesktopTest, EnterRunsFromControlsThatHaveNoUseForIt) {
  ShowActive();
  QWidget* const places[] = {c_.File_source, c_.File_dest, c_.Type_decoding, c_.Method_password,
                             c_.Check_rewrite};
  for (QWidget* place : places) {
    SCOPED_TRACE(place->objectName().toStdString());
    place->setFocus();
    const int before = runs_;
    QTest::keyClick(place, Qt::Key_Return);
    QTest::keyClick(place, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(runs_, before + 2);
  }
  // Enter did not toggle what had the focus.
  EXPECT_FALSE(c_.Check_rewrite->isChecked());
  EXPECT_TRUE(c_.Method_combo->isChecked());
  // With a modifier it is not the run key.
  QTest::keyClick(c_.File_source, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(runs_, 10);
  // Nor while a job shows the cancel window.
  form_.cancel_form().show();
  QTest::keyClick(c_.File_source, Qt::Key_Return);
  QTest::keyClick(c_.File_source, Qt::Key_F1);
  form_.cancel_form().hide();
  EXPECT_EQ(runs_, 10);
  EXPECT_EQ(helps_, 0);
}

TEST_F(MainFormDesktopTest, EnterOnAFocusedButtonPressesThatButton) {
  ShowActive();
  c_.Choose_file_dest->setFocus();
  QTest::keyClick(c_.Choose_file_dest, Qt::Key_Return);
  c_.Choose_file_source->setFocus();
  QTest::keyClick(c_.Choose_file_source, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(chooser_modes_, (std::vector<std::int16_t>{1, 0}));
  c_.Command_run->setFocus();
  QTest::keyClick(c_.Command_run, Qt::Key_Return);
  EXPECT_EQ(runs_, 1);
}

TEST_F(MainFormDesktopTest, F1OpensTheHelpFromAnyControl) {
  ShowActive();
  c_.File_dest->setFocus();
  QTest::keyClick(c_.File_dest, Qt::Key_F1);
  EXPECT_EQ(helps_, 1);
  // The help button's reaction: the main window waits for the help.
  EXPECT_FALSE(form_.isEnabled());
  EXPECT_EQ(runs_, 0);
}

TEST_F(MainFormDesktopTest, TheLinkIsReachedWithTabAndOpensWithEnterOrSpace) {
  form_.SetWebAddresses(ProgramWebAddresses());
  ShowActive();
  c_.Command_help->setFocus();
  QTest::keyClick(c_.Command_help, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), c_.Label_url_program);

  QTest::keyClick(c_.Label_url_program, Qt::Key_Return);
  QTest::keyClick(c_.Label_url_program, Qt::Key_Space);
  // A held key repeats; the page opens once for it.
  QTest::keyPress(c_.Label_url_program, Qt::Key_Space);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  QCoreApplication::sendEvent(c_.Label_url_program, &repeat);
  QTest::keyRelease(c_.Label_url_program, Qt::Key_Space);
  EXPECT_EQ(shell_.opened, std::vector<std::string>(3, kUrlProgram));
  EXPECT_EQ(runs_, 0);

  QTest::keyClick(c_.Label_url_program, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), c_.Command_error);
}

TEST_F(MainFormDesktopTest, TheLinkShowsAFocusFrameOnlyWhileFocused) {
  form_.SetWebAddresses(ProgramWebAddresses());
  c_.Label_url_program->setText(QString::fromStdString(kUrlProgram));
  ShowActive();
  c_.File_source->setFocus();
  const QImage unfocused = c_.Label_url_program->grab().toImage();
  c_.Label_url_program->setFocus();
  ASSERT_TRUE(c_.Label_url_program->hasFocus());
  const QImage focused = c_.Label_url_program->grab().toImage();
  EXPECT_NE(focused, unfocused);
  c_.File_source->setFocus();
  EXPECT_EQ(c_.Label_url_program->grab().toImage(), unfocused);
  // A click opens the page but leaves the focus where it was.
  QTest::mouseClick(c_.Label_url_program, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), c_.File_source);
}

TEST_F(MainFormDesktopTest, MnemonicsAreDistinctAndCoverTheCaptionedControls) {
  QSet<QKeySequence> seen;
  int count = 0;
  for (QObject* control : form_.ControlsInOrder()) {
    const QString caption = control->property("text").toString();
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    ++count;
    EXPECT_FALSE(seen.contains(mnemonic)) << mnemonic.toString().toStdString();
    seen.insert(mnemonic);
    // One mark, before a letter.
    EXPECT_EQ(caption.count('&'), 1);
  }
  // Every button, check box and option, and the two field labels.
  EXPECT_EQ(count, 17);
  EXPECT_EQ(c_.Label_file_source->buddy(), c_.File_source);
  EXPECT_EQ(c_.Label_file_dest->buddy(), c_.File_dest);
}

// Alt and a Cyrillic letter, as a Russian keyboard layout sends it.
void AltLetter(QWidget* window, char16_t letter) {
  const QChar upper = QChar(letter).toUpper();
  QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(upper.unicode()),
                      QString(QChar(letter)), Qt::AltModifier);
}

TEST_F(MainFormDesktopTest, AltAndTheUnderlinedLetterActs) {
  ShowActive();
  // Alt+И: the source field's label gives the field the focus.
  c_.Command_help->setFocus();
  AltLetter(&form_, u'и');
  EXPECT_EQ(QApplication::focusWidget(), c_.File_source);
  // A button pressed by its mnemonic is drawn pressed for a moment and
  // clicked after it. Alt+З: "Запуск".
  AltLetter(&form_, u'з');
  EXPECT_TRUE(QTest::qWaitFor([this] { return runs_ == 1; }));
  // Alt+Р: "Раскодирование"; Alt+А: the destination's "Выбрать".
  AltLetter(&form_, u'р');
  EXPECT_TRUE(QTest::qWaitFor([this] { return c_.Type_decoding->isChecked(); }));
  AltLetter(&form_, u'а');
  EXPECT_TRUE(QTest::qWaitFor([this] { return chooser_modes_ == std::vector<std::int16_t>{1}; }));
}

}  // namespace
}  // namespace zelmar::main_form
