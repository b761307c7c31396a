/*
 * Hands the arguments after the program name, plus the standard streams, to RunCli and returns its
 * exit code.
 */
#include <iostream>

#include "Cli.h"

int main(int argc, char** argv) {
  return kw::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
