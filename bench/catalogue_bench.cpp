// Times of the catalogue commands on a full catalogue of 504 records, with
// the screen work around them: the load and the save with their message box
// (the save includes its fsync), the search for the last record, and the
// whole start-up up to the first key wait (the splash's pauses pass on the
// scripted terminal's virtual clock, so what remains is the work).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLoop.h"
#include "app/MainSequence.h"
#include "catalogue/WorkFile.h"
#include "console/Console.h"
#include "mainscreen/MainScreen.h"
#include "mainscreen/WorkFileScreens.h"
#include "operations/SearchRecord.h"
#include "state/ProgramState.h"
#include "support/ScriptedTerminal.h"
#include "text/Cp866.h"
#include "widgets/KeyBar.h"
#include "widgets/NameList.h"

namespace {

namespace fs = std::filesystem;

// The records "КТ" / "<i>А", i = 1 ... 504.
void FillCatalogue(RecordTable& table) {
  table.Clear();
  for (int i = 1; i <= RecordTable::kMaxRecords; ++i) {
    TransistorRecord& record = table.Append();
    record.SetField(1, Cp866("КТ"));
    record.SetField(2, Cp866(std::to_string(i) + "А"));
  }
}

// A directory of its own holding NPN.wrk with 504 records, the current
// directory while the object lives.
class CatalogueDir {
 public:
  CatalogueDir() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "npn-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    fs::current_path(path_);
    RecordTable table;
    FillCatalogue(table);
    if (!WriteWorkFile(kWorkFileName, table).ok) std::abort();
  }
  ~CatalogueDir() {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }

 private:
  fs::path previous_, path_;
};

struct Program {
  ScriptedTerminal terminal;
  Console console{terminal};
  ProgramState state{console};
  Program() {
    DrawMainFrame(state);
    DrawKeyBar(state);
  }
};

void BM_LoadWorkFile(benchmark::State& bench) {
  CatalogueDir dir;
  Program p;
  for (auto _ : bench) {
    bench.PauseTiming();
    p.state.records.Clear();
    bench.ResumeTiming();
    LoadWorkFile(p.state);
  }
  if (p.state.recordCount() != RecordTable::kMaxRecords) bench.SkipWithError("not loaded");
}
BENCHMARK(BM_LoadWorkFile)->Unit(benchmark::kMillisecond);

void BM_SaveWorkFile(benchmark::State& bench) {
  CatalogueDir dir;
  Program p;
  FillCatalogue(p.state.records);
  for (auto _ : bench) {
    p.state.modified = true;
    if (!SaveWorkFile(p.state)) bench.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveWorkFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchLastRecord(benchmark::State& bench) {
  Program p;
  FillCatalogue(p.state.records);
  RedrawPage(p.state);
  for (auto _ : bench) {
    bench.PauseTiming();
    SelectRecord(p.state, 1);
    p.terminal.AddText("504");
    p.terminal.AddKeys({keys::kEnter});
    bench.ResumeTiming();
    SearchRecord(p.state);
  }
  if (SelectedNumber(p.state) != 504) bench.SkipWithError("not found");
}
BENCHMARK(BM_SearchLastRecord)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& bench) {
  CatalogueDir dir;
  for (auto _ : bench) {
    ScriptedTerminal terminal;
    Console console(terminal);
    ProgramState state(console);
    try {
      RunMainSequence(state);
    } catch (const ScriptExhausted&) {
    }
    if (state.recordCount() != RecordTable::kMaxRecords) bench.SkipWithError("not loaded");
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
