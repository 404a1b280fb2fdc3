// A whole platform for tests: scripted dialogs, a counting pump with its
// cancel flag, the real file system (with a hook before each delivery), TEMP pointing to a private
// folder and a seeded random generator.
//
//   TestPlatform t;                      // t.dir is a fresh folder
//   t.pump.cancel_at = 2;
//   Process(context_built_from(t.platform), ...);
//   EXPECT_EQ(t.dialogs.Texts(), ...);
#pragma once

#include "platform/platform.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/fake_pump.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/temp_dir.h"

namespace zelmar::testing {

struct TestPlatform {
  TestPlatform() { env.vars["TEMP"] = temp_folder; }

  TempDir dir;
  // TEMP for the code under test, inside dir.
  std::string temp_folder = dir.MakeDir("temp");
  FakeDialogs dialogs;
  FakeCancel cancel;
  FakePump pump{cancel};
  FaultyFileSystem fs;
  FakeEnvironment env;
  SeededRandom random;
  platform::Platform platform{dialogs, pump, cancel, fs, env, random};
};

}  // namespace zelmar::testing
