// What the Process tests share: the messages of its failure paths, word for
// word, and a fixture with a test platform, the processing state, recorded
// indicators and three folders (src, out, dec).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/process.h"
#include "platform/testing/test_platform.h"
#include "recording_indicators.h"

namespace zelmar::engine {

namespace test_messages {
inline constexpr char kCancelled[] = "Отменено пользователем.";
inline constexpr char kDecodingFailed[] =
    "Декодирование файла не удалось (неверный пароль/метод декодирования или файл "
    "поврежден?). Операция прервана.";
inline constexpr char kCrcError[] = "Ошибка CRC. Раскодированный файл не является исходным.";
}  // namespace test_messages

class ProcessFixture : public ::testing::Test {
 protected:
  using Strings = std::vector<std::string>;

  Strings TempEntries() const { return t_.dir.List(t_.temp_folder); }

  // The job left nothing behind: no temporary file, nothing delivered.
  void ExpectNothingLeft(const std::string& folder) {
    EXPECT_EQ(TempEntries(), Strings{});
    EXPECT_EQ(t_.dir.List(folder), Strings{});
  }

  testing::TestPlatform t_;
  ProcessingState state_;
  RecordingIndicators indicators_;
  ProcessContext context_{t_.platform, state_, indicators_};
  std::string src_ = t_.dir.MakeDir("src");
  std::string out_ = t_.dir.MakeDir("out");
  std::string dec_ = t_.dir.MakeDir("dec");
};

}  // namespace zelmar::engine
