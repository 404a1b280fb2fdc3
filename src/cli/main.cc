// zelmar-cli: encodes or decodes files from the command line.
#include <string>
#include <vector>

#include "cli/run_cli.h"

int main(int argc, char** argv) {
  return zelmar::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc));
}
