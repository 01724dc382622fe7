// npnwrk: the companion tool of npn. See NpnwrkCommands.h.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/NpnwrkCommands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = RunNpnwrk(args, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "npnwrk: cannot write the standard output\n";
    return 1;
  }
  return code;
}
