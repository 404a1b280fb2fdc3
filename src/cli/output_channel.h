// The standard descriptors of zelmar-cli and the printing of delivered
// paths, so that a closed stdout or a reader that went away is reported
// instead of ending the process silently.
#pragma once

#include <optional>
#include <string>

namespace zelmar::cli {

// Call once at the start. SIGPIPE is ignored: a write to a pipe nobody
// reads fails with EPIPE and is reported. A standard descriptor (0, 1, 2)
// that was closed by the caller is taken by /dev/null, so that no file the
// job opens can land on it and receive output meant for the terminal;
// stdout is taken read-only, so printing to it still fails and is reported.
void PrepareStandardDescriptors();

// Keeps the number `fd`, a descriptor the caller named (--password-fd) but
// left closed, from the descriptors the program opens for itself (the
// termination signals' pipe): /dev/null is opened onto it write-only, so a
// read from it still fails as on a closed descriptor. Call before any of
// those are opened; nothing happens when `fd` is open.
void ReserveClosedDescriptor(int fd);

// Writes `line` and "\n" to stdout (unbuffered, so a reader sees each path
// as soon as its file is delivered). Returns nullopt when the line is out,
// else a Russian description of why it is not; a termination signal that
// interrupts a write waiting on a full pipe is such a reason.
std::optional<std::string> PrintLine(const std::string& line);
// As PrintLine, for a text that carries its own line ends.
std::optional<std::string> PrintText(const std::string& text);

}  // namespace zelmar::cli
