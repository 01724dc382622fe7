#include "tools/NpnwrkCommands.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/WorkFile.h"
#include "catalogue/WorkFileWatch.h"
#include "picture/PictureDecoder.h"
#include "picture/PngImage.h"
#include "tools/CatalogueCsv.h"
#include "tools/FileBytes.h"
#include "tools/FindCommand.h"
#include "tools/LintCommand.h"
#include "tools/PictureEncoder.h"
#include "tools/PngImage.h"
#include "tools/ToolErrors.h"
#include "tools/WorkFileCheck.h"

namespace {

constexpr std::string_view kUsage =
    "usage: npnwrk COMMAND ARGUMENTS\n"
    "\n"
    "  npnwrk export FILE.wrk [-o OUT.csv]   the catalogue as CSV (UTF-8); -o - for\n"
    "                                        standard output (without -o too, unless\n"
    "                                        that is a terminal)\n"
    "  npnwrk import IN.csv -o FILE.wrk      a work file made from CSV in the export form\n"
    "  npnwrk check FILE.wrk                 the number of records and every anomaly\n"
    "  npnwrk find FILE.wrk --like NAME     the types that can replace NAME, best first\n"
    "  npnwrk find FILE.wrk [--uce V] [--ucb V] [--ic A] [--pc W] [--h21 N] [--ft MHz]\n"
    "              [--package P] [--csv]     the types that meet the bounds (with --like,\n"
    "                                        they replace NAME's own; ~N: a soft bound,\n"
    "                                        below half of it excluded); --csv for CSV\n"
    "  npnwrk lint [--strict] [--drawings DIR] [--explained TEXT] FILE.wrk|FILE.csv\n"
    "                                        figures that look wrong, one line each;\n"
    "                                        with --strict any warning exits with 1\n"
    "  npnwrk picture decode X.bin -o X.png  a package picture as a 640 x 350 PNG image\n"
    "  npnwrk picture encode X.png -o X.bin  a 640 x 350 PNG image as a package picture\n"
    "  npnwrk --help                         this text\n"
    "  npnwrk --version                      the version of npnwrk\n"
    "\n"
    "Work files and pictures are in code page 866; CSV is UTF-8.\n"
    "Exit codes: 0 done, 1 bad data (nothing written; lint --strict: warnings),\n"
    "2 bad usage; find: 0 found, 1 none qualifies, 2 bad usage, an unknown type or\n"
    "a file that cannot be read.\n";

// The words of a command line: the file names and the -o option.
struct Arguments {
  std::vector<std::string> files;
  std::optional<std::string> output;
};

Arguments SplitArguments(std::span<const std::string> words) {
  Arguments a;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "-o" || w == "--output") {
      if (i + 1 == words.size()) throw UsageError(w + " needs a file name");
      if (a.output) throw UsageError("more than one " + w);
      a.output = words[++i];
      if (a.output->empty()) throw UsageError(w + " needs a file name; the one given is empty");
    } else if (w.size() > 1 && w[0] == '-') {
      throw UsageError("unknown option " + w);
    } else {
      a.files.push_back(w);
    }
  }
  return a;
}

// The one input file of a command, with or without the output it requires.
// Writing the output would destroy the input when the two are one file.
const std::string& OneInput(const Arguments& a, const char* command, bool outputRequired) {
  if (a.files.size() != 1) throw UsageError(std::string(command) + " takes one input file");
  if (outputRequired && !a.output) throw UsageError(std::string(command) + " needs -o FILE");
  if (a.output && SameFile(a.files.front(), *a.output)) {
    throw UsageError(*a.output + " is the input file; write the output to another file");
  }
  return a.files.front();
}

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// "-o -": standard output, where a command writes there.
constexpr std::string_view kStandardOutput = "-";

// The commands that write only files take no "-o -": a file named "-" is
// not what anyone asks for.
void RefuseStandardOutput(const Arguments& a, const char* command) {
  if (a.output == kStandardOutput) {
    throw UsageError(std::string(command) + " writes a file; -o - (standard output) is for export");
  }
}

int Export(const Arguments& a, std::ostream& out, bool outIsTerminal) {
  const bool toOut = !a.output || a.output == kStandardOutput;
  if (!a.output && outIsTerminal) {
    throw UsageError(
        "export writes the records' bytes as they are, which a terminal could take as "
        "commands; give -o FILE, or -o - to write them here all the same");
  }
  const std::string& input = OneInput(a, "export", false);
  const std::string csv =
      About(input, [&] { return ExportCatalogue(RecordsOfWorkFile(ReadFileBytes(input))); });
  if (!toOut) {
    About(*a.output, [&] { WriteFileReplacing(*a.output, csv); });
  } else {
    out << csv;
  }
  return kExitOk;
}

// What the import took into account, for the one who saved the file.
void SayNotes(const std::string& input, const CsvImportNotes& notes, std::ostream& err) {
  if (notes.separator != ',') {
    err << "npnwrk: " << input << ": the values are separated by '" << notes.separator << "'\n";
  }
  if (notes.paddedNames > 0) {
    err << "npnwrk: " << input << ": the first name part of " << notes.paddedNames
        << (notes.paddedNames == 1 ? " record" : " records")
        << " filled with blanks to its 5 characters, as the list lines names up\n";
  }
  if (notes.limitTextWithoutPicture > 0) {
    err << "npnwrk: " << input << ": " << notes.limitTextWithoutPicture
        << (notes.limitTextWithoutPicture == 1 ? " record has" : " records have")
        << " text in field 87 but no picture name in its characters 49 ... 57 (a spreadsheet "
           "that trims blanks moves the name; 'npnwrk export' writes it in a column of its own)\n";
  }
}

int Import(const Arguments& a, std::ostream& err) {
  RefuseStandardOutput(a, "import");
  const std::string& input = OneInput(a, "import", true);
  CsvImportNotes notes;
  const RecordTable table =
      About(input, [&] { return ImportCatalogue(ReadFileBytes(input), &notes); });
  SayNotes(input, notes, err);
  const SaveResult saved = WriteWorkFile(*a.output, table);
  if (!saved.ok) throw DataError(*a.output + ": " + ReplaceFailure(saved));
  return kExitOk;
}

int Check(const Arguments& a, std::ostream& out) {
  if (a.output) throw UsageError("check writes no file; it takes no -o");
  const std::string& input = OneInput(a, "check", false);
  const WorkFileReport report = CheckWorkFile(About(input, [&] { return ReadFileBytes(input); }));
  for (const std::string& line : report.lines) out << line << '\n';
  return report.refused ? kExitBadData : kExitOk;
}

int DecodeToPng(const Arguments& a, std::ostream& err) {
  RefuseStandardOutput(a, "picture decode");
  const std::string& input = OneInput(a, "picture decode", true);
  const std::string bytes = About(input, [&] { return ReadFileBytes(input); });
  PictureDecodeInfo info;
  const IndexedImage image = DecodePicture(AsBytes(bytes), &info);
  if (info.tooLong) {
    throw DataError(input + ": still in layer " + std::to_string(info.completeLayers + 1) +
                    " after " + std::to_string(info.bytesRead) +
                    " bytes; a picture is far shorter (endless skips of 0?)");
  }
  if (info.completeLayers < static_cast<int>(kLayerColours.size())) {
    throw DataError(input + ": the data ends in layer " + std::to_string(info.completeLayers + 1) +
                    " after " + std::to_string(bytes.size()) + " bytes; a picture has five layers");
  }
  if (info.bytesRead < bytes.size()) {
    err << "npnwrk: " << input << ": " << bytes.size() - info.bytesRead
        << " bytes after the fifth layer are not part of the picture\n";
  }
  About(*a.output, [&] { WriteFileReplacing(*a.output, AsText(WritePng(image))); });
  return kExitOk;
}

int EncodeFromPng(const Arguments& a) {
  RefuseStandardOutput(a, "picture encode");
  const std::string& input = OneInput(a, "picture encode", true);
  const std::vector<std::uint8_t> picture = About(input, [&] {
    return EncodePicture(ReadPng(AsBytes(ReadFileBytes(input)), kPictureWidth, kPictureHeight));
  });
  About(*a.output, [&] { WriteFileReplacing(*a.output, AsText(picture)); });
  return kExitOk;
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             bool outIsTerminal) {
  if (args.empty()) throw UsageError("no command given");
  const std::string& command = args.front();
  const bool picture = command == "picture";
  if (command == "find") return RunFind(std::span(args).subspan(1), out, err);
  if (picture && args.size() < 2) throw UsageError("picture needs decode or encode");
  if (command == "lint") return RunLint(std::span(args).subspan(1), out);
  const Arguments a = SplitArguments(std::span(args).subspan(picture ? 2 : 1));
  if (command == "export") return Export(a, out, outIsTerminal);
  if (command == "import") return Import(a, err);
  if (command == "check") return Check(a, out);
  if (picture && args[1] == "decode") return DecodeToPng(a, err);
  if (picture && args[1] == "encode") return EncodeFromPng(a);
  if (picture) throw UsageError("unknown picture command " + args[1]);
  throw UsageError("unknown command " + command);
}

bool AsksForHelp(const std::vector<std::string>& args) {
  if (!args.empty() && args.front() == "help") return true;
  for (const std::string& w : args) {
    if (w == "--help" || w == "-h") return true;
  }
  return false;
}

}  // namespace

int RunNpnwrk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool outIsTerminal) {
  if (AsksForHelp(args)) {
    out << kUsage;
    return kExitOk;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "npnwrk " NPN_VERSION "\n";
    return kExitOk;
  }
  try {
    return Dispatch(args, out, err, outIsTerminal);
  } catch (const UsageError& e) {
    err << "npnwrk: " << e.what() << "\nTry 'npnwrk --help'.\n";
    return kExitBadUsage;
  } catch (const DataError& e) {
    err << "npnwrk: " << e.what() << '\n';
    return kExitBadData;
  } catch (const PngError& e) {
    err << "npnwrk: " << e.what() << '\n';
    return kExitBadData;
  } catch (const std::bad_alloc&) {
    err << "npnwrk: out of memory\n";
    return kExitBadData;
  }
}
