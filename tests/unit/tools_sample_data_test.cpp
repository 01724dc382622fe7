// The sample catalogue in data/: it imports, it is in the export's own form,
// and every record names a picture that the drawings provide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "console/Cp866.h"
#include "tools/CatalogueCsv.h"
#include "tools/PackageDrawings.h"

namespace {

std::string SampleCsv() {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "../../data/catalogue.csv";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string Name(const TransistorRecord& r) {
  return cp866::ToUtf8(r.GetField(1), cp866::Controls::kAsIs) +
         cp866::ToUtf8(r.GetField(2), cp866::Controls::kAsIs);
}

TEST(SampleCatalogue, ImportsAndIsInTheExportForm) {
  const std::string csv = SampleCsv();
  ASSERT_FALSE(csv.empty());
  const RecordTable table = ImportCatalogue(csv);
  EXPECT_GE(table.recordCount(), 40);
  EXPECT_EQ(ExportCatalogue(table), csv);
}

TEST(SampleCatalogue, HoldsTheWellKnownTypes) {
  const RecordTable table = ImportCatalogue(SampleCsv());
  std::set<std::string> names;
  for (int n = 1; n <= table.recordCount(); ++n) {
    std::string name = Name(table.Record(n));
    std::erase(name, ' ');
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
  }
  for (const char* name :
       {"КТ315А", "КТ3102А", "КТ815А", "КТ805А", "2N2222A", "BC547B", "2N3055"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

TEST(SampleCatalogue, EveryRecordNamesADrawnPicture) {
  const RecordTable table = ImportCatalogue(SampleCsv());
  std::set<std::string> used;
  for (int n = 1; n <= table.recordCount(); ++n) {
    const TransistorRecord& r = table.Record(n);
    const std::string picture = PictureName(r);
    EXPECT_TRUE(FindPackageDrawing(picture).has_value()) << Name(r) << ": " << picture;
    for (char c : picture) {
      EXPECT_TRUE(c > ' ' && c < 0x7F && c != '/' && c != '\\') << Name(r) << ": " << picture;
    }
    EXPECT_FALSE(r.GetField(4).empty()) << Name(r);
    used.insert(picture);
  }
  for (const PackageDrawing& d : PackageDrawings()) {
    EXPECT_TRUE(used.count(std::string(d.name))) << "no record shows " << d.name;
  }
}

}  // namespace
