// Run while configuring: checks that the contact text in the file named by
// argv[1] (UTF-8) is exactly 11 characters, each with a code page 866 byte.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "text/Cp866.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string utf8{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t bad = 0;
  const auto bytes = cp866::FromUtf8(utf8, &bad);
  if (!bytes) {
    std::printf("the character at byte %zu is not valid UTF-8 or has no code page 866 form", bad);
    return 1;
  }
  if (bytes->size() != 11) {
    std::printf("it holds %zu characters", bytes->size());
    return 1;
  }
  return 0;
}
