// zelmar-cli --verify: the check of each encoded result before its path is
// printed.
#pragma once

#include <cstdint>
#include <string>

#include "cli/cli_options.h"
#include "engine/process.h"

namespace zelmar::cli {

// Decodes `result`, just encoded from `source` with `method` and `password`
// (Windows-1251 bytes), once more and compares it with the source
// (engine::VerifyEncoded). True when it decoded to the source's bytes.
//
// Otherwise false, with the messages on context.platform.dialogs: the
// decoding's own (a rejected file, a checksum error, a cancel), the
// checksum error for a copy that decoded to other bytes, an error report
// for a run-time error of the check, and a last line that names the result,
// tells a cancelled check from a failed one, and says whether the result
// was deleted or, with options.keep_on_failure, kept.
bool CheckResult(engine::ProcessContext& context, const CliOptions& options, std::int16_t method,
                 const std::string& password, const std::string& source, const std::string& result);

}  // namespace zelmar::cli
