// kestrix-cli: the batch tool over the Kestrix core. The commands live in
// CommandTable.cpp; this file only connects them to the process.

#include <exception>
#include <iostream>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
  kestrix::cli::Console console{std::cout, std::cerr};
  try {
    return kestrix::cli::RunCommandLine(argc, argv, console);
  } catch (const std::exception& error) {
    // A bug or an exhausted machine still ends with one line and status 1.
    std::cerr << "kestrix-cli: internal error: " << error.what() << '\n';
    return kestrix::cli::kExitFailure;
  }
}
