#include "app/CommandLine.h"

#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: npn [--help | --version]\n"
    "\n"
    "Without arguments npn shows the catalogue NPN.wrk full-screen in this\n"
    "terminal (80 x 25 or larger, UTF-8 locale); see npn(1) for where it looks\n"
    "for the file, and npnwrk(1) for the command-line companion.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the version of npn\n";

}  // namespace

std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "npn " NPN_VERSION "\n";
    return 0;
  }
  for (const std::string& word : args) {
    if (word != "--help" && word != "-h" && word != "--version") {
      err << "npn: unknown argument '" << word << "'\n" << kUsage;
      return 2;
    }
  }
  err << "npn: one of --help and --version at a time\n" << kUsage;
  return 2;
}
