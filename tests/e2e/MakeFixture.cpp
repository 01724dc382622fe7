// Writes work files for the end-to-end tests.
//   npn_make_fixture OUT COUNT        records "КТ" / "<i>А"
//   npn_make_fixture OUT --names A|B  one record per name (UTF-8 field 2),
//                                     field 1 "КТ"; "name1:name2" sets both
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/RecordTable.h"
#include "catalogue/WorkFile.h"
#include "text/Cp866.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: npn_make_fixture OUT COUNT | OUT --names A|B|C\n");
    return 2;
  }
  RecordTable table;
  auto add = [&](const std::string& name1, const std::string& name2) {
    TransistorRecord& r = table.Append();
    r.SetField(1, Cp866(name1));
    r.SetField(2, Cp866(name2));
  };
  if (argc == 4 && std::strcmp(argv[2], "--names") == 0) {
    std::string all = argv[3];
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = all.find('|', start);
      const std::string item = all.substr(start, bar - start);
      const std::size_t colon = item.find(':');
      if (colon == std::string::npos) {
        add("КТ", item);
      } else {
        add(item.substr(0, colon), item.substr(colon + 1));
      }
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  } else {
    const int count = std::stoi(argv[2]);
    for (int i = 1; i <= count; ++i) add("КТ", std::to_string(i) + "А");
  }
  const SaveResult result = WriteWorkFile(argv[1], table);
  if (!result.ok) {
    std::fprintf(stderr, "npn_make_fixture: %s failed: %s\n", result.step.c_str(),
                 std::strerror(result.error));
    return 1;
  }
  return 0;
}
