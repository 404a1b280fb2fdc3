#include "engine/process.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/cipher_stages.h"
#include "engine/job.h"
#include "engine/messages.h"
#include "engine/naming.h"
#include "engine/piece_length.h"
#include "engine/swap_stage.h"
#include "platform/binary_file.h"
#include "platform/run_error.h"
#include "util/file_functions.h"

namespace zelmar::engine {
namespace {

// The end of the name of the result being written in the destination
// folder: "." base "." six random characters ".part".
constexpr char kPartSuffix[] = ".part";

// Cancelled, or a decoding check failed: tell which, count the failure,
// drop the temporary files.
std::string FailurePath(Job& job) {
  job.platform.dialogs.MsgBox(job.platform.cancel.CancelRequested() ? kCancelledText
                                                                    : kDecodingFailedText);
  if (job.state.fail_count < std::numeric_limits<std::int16_t>::max()) ++job.state.fail_count;
  job.temp_files.RemoveAll();
  job.indicators.ClearTime();
  return "";
}

std::string ChecksumFailurePath(Job& job) {
  job.platform.dialogs.MsgBox(kCrcErrorText);
  job.temp_files.RemoveAll();
  job.indicators.StageMark();
  return "";
}

// The job stopped with its own message shown: drop the temporary files.
std::string StoppedPath(Job& job) {
  job.temp_files.RemoveAll();
  job.indicators.ClearTime();
  return "";
}

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

// The delivered file's name, and whether the file standing there may be
// replaced.
struct Target {
  std::string path;
  bool replace = false;
  int number = 0;  // of a numbered name; 0 for the first choice
};

bool Occupied(platform::FileSystem& fs, const std::string& path) {
  return fs.FileExists(path) || fs.FolderExists(path);
}

// The first free numbered name after number `after`.
Target NextNumbered(Job& job, int after) {
  Target target;
  target.number = after;
  do {
    ++target.number;
    target.path = NumberedName(job.file_target_path, job.base, target.number, job.out_ext);
  } while (Occupied(job.platform.fs, target.path));
  return target;
}

// Picks the delivered file's name, asking before an existing file is
// replaced. The source itself, and a folder, are never replaced: a numbered
// name is taken for them without asking.
Target ChooseTarget(Job& job) {
  platform::FileSystem& fs = job.platform.fs;
  Target target{TargetName(job.file_target_path, job.base, job.type_work, job.Method,
                           job.Check_method_name, job.out_ext)};
  if (!Occupied(fs, target.path)) return target;
  if (fs.FileExists(target.path) && !IsSameFile(target.path, job.file_source_full_name)) {
    if (job.Check_rewrite != 0 ||
        job.platform.dialogs.AskYesNo("Целевой файл " + target.path +
                                      " существует на диске, переписать?")) {
      target.replace = true;
      return target;
    }
  }
  return NextNumbered(job, 0);
}

// Gives the finished file `result` its name beside it in one step, so no
// partial file ever stands under the target's name. A replacement the user
// agreed to replaces; otherwise nothing is replaced: a name another program
// took since it was chosen (another run delivering the same name) passes
// the result on to the next free numbered name. Returns the path delivered,
// or "" when a numbered name is too long (said to the user).
std::string Deliver(Job& job, Target target, const std::string& result) {
  platform::FileSystem& fs = job.platform.fs;
  if (target.replace) {
    fs.MoveFile(result, target.path);
    return target.path;
  }
  for (;;) {
    if (NameTooLong(target.path)) {
      job.platform.dialogs.MsgBox(kNameTooLongText + target.path);
      return "";
    }
    if (fs.MoveFileNoReplace(result, target.path)) return target.path;
    target = NextNumbered(job, target.number);
  }
}

std::string RunJob(Job& job) {
  platform::ErrorTrap& trap = job.trap;
  trap.step = 1;
  job.indicators.HideTime();
  job.state.crc_sum = 0;
  job.cipher_piece_len = kCipherPieceLen;
  if ((job.type_work != kEncode && job.type_work != kDecode) || job.Method < kMethodSwap ||
      job.Method > kMethodCombo) {
    throw platform::RunError(platform::ErrorNumber::kInvalidCall);
  }

  trap.step = 2;
  const std::size_t slash = job.file_source_full_name.rfind('/');
  job.ext = util::Get_Extension(slash == std::string::npos
                                    ? job.file_source_full_name
                                    : job.file_source_full_name.substr(slash + 1))[0];
  job.base = SourceBase(job.file_source_full_name);
  trap.step = 3;
  job.size = platform::FileLength(job.file_source_full_name);

  trap.step = 4;
  if (job.encoding() && job.uses_swap()) {
    job.swap_piece_len = DrawSwapPieceLen(job.size, job.platform.random);
  }

  trap.step = 5;
  if (job.encoding()) {
    job.out_ext = "zlm";
    if (!job.ResultNameFits()) return StoppedPath(job);
  }
  // The last stage writes straight into the destination folder, under a
  // hidden private name, so that delivery is a rename within one file
  // system: the result is never copied across from TEMP (which may be a
  // small tmpfs), and an unwritable destination fails before any work.
  // Only an intermediate file, the swap layout of Method 3, goes to TEMP.
  const bool swap_result = job.encoding() ? job.Method == kMethodSwap : job.Method != kMethodCipher;
  // A name too long for its folder's file system is shortened here (these
  // names are private).
  const std::string temp_folder = job.platform.env.TempFolder();
  const std::string part_prefix = "." + job.base;
  const std::string& folder = job.file_target_path;
  if (job.uses_swap()) {
    job.temp_swap_file = swap_result ? job.temp_files.Create(folder, part_prefix, kPartSuffix)
                                     : job.temp_files.Create(temp_folder, job.base, ".tmp");
  }
  if (job.uses_cipher()) {
    job.temp_cipher_file = swap_result ? job.temp_files.Create(temp_folder, job.base, ".tmp2")
                                       : job.temp_files.Create(folder, part_prefix, kPartSuffix);
  }

  if (!job.encoding() && job.uses_cipher()) {
    trap.step = 6;
    switch (CipherDecodeStage(job)) {
      case StageOutcome::kDone:
        break;
      case StageOutcome::kStopped:
        return StoppedPath(job);
      default:
        return FailurePath(job);
    }
  }

  trap.step = 7;
  job.indicators.HideTime();
  job.ResetTempFile(job.temp_swap_file);

  if (job.uses_swap()) {
    switch (SwapStage(job)) {
      case StageOutcome::kDone:
        break;
      case StageOutcome::kFailed:
        return FailurePath(job);
      case StageOutcome::kChecksumFailed:
        return ChecksumFailurePath(job);
      case StageOutcome::kStopped:
        return StoppedPath(job);
    }
  }
  trap.step = 8;
  job.indicators.StageMark();

  if (job.encoding() && job.uses_cipher()) {
    trap.step = 9;
    if (CipherEncodeStage(job) != StageOutcome::kDone) return FailurePath(job);
  }

  trap.step = 10;
  const Target target = ChooseTarget(job);
  // A cancel that came while the replace question was open (a termination
  // signal closes the box as a "No") stops the job: nothing is delivered
  // under another name behind the user's back.
  if (job.platform.cancel.CancelRequested()) return FailurePath(job);
  trap.step = 11;
  const std::string& result = swap_result ? job.temp_swap_file : job.temp_cipher_file;
  const std::string delivered = Deliver(job, target, result);
  if (delivered.empty()) return StoppedPath(job);
  job.temp_files.Forget(result);
  trap.step = 12;
  job.temp_files.RemoveAll();
  return delivered;
}

}  // namespace

std::string Process(ProcessContext& context, std::int16_t type_work, const std::string& Password,
                    std::int16_t Method, const std::string& file_source_full_name,
                    const std::string& file_target_path, std::int16_t Check_method_name,
                    std::int16_t Check_rewrite) {
  std::string result;
  platform::ErrorTrap trap(context.platform.dialogs, "Process");
  // Declared before the job so that the files outlive every stage's open
  // handles; deleted on every exit, the error trap included, so that no
  // decoded content is left behind.
  platform::OwnedFiles temp_files;
  Job job{context.platform, context.state, context.indicators,   trap, temp_files, type_work,
          Password,         Method,        file_source_full_name};
  job.file_target_path = file_target_path;
  job.Check_method_name = Check_method_name;
  job.Check_rewrite = Check_rewrite;
  trap.Run([&] { result = RunJob(job); }, [&] { temp_files.RemoveAll(); });
  return result;
}

}  // namespace zelmar::engine
