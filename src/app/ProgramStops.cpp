#include "app/ProgramStops.h"

#include <exception>
#include <new>
#include <string>

#include "app/CrashRescue.h"
#include "catalogue/EmergencyCopy.h"
#include "files/RuntimeError.h"

namespace {

int ReportRuntimeError(const RuntimeError& e, std::FILE* err) {
  if (!e.detail.empty()) std::fprintf(err, "npn: %s\n", e.detail.c_str());
  std::fprintf(err, "Runtime error %03d at %s.\n", e.code, e.location.c_str());
  return e.code;
}

}  // namespace

void KeepUnsavedChanges(const ProgramState& state, std::FILE* err) {
  int leaveOut = 0;
  if (!ChangesToKeep(state, leaveOut)) return;
  const PreparedCopy plan = PlanEmergencyCopy(state);
  const std::string copy = WriteEmergencyCopy(state.records, plan, leaveOut);
  if (!copy.empty()) {
    std::fprintf(err, "npn: unsaved changes were written to %s\n", copy.c_str());
    return;
  }
  std::string tried;
  for (int i = 0; i < plan.placeCount; ++i) {
    const std::string place = plan.places[i];
    tried += (tried.empty() ? "" : ", ") + (place.empty() ? std::string(".") : place);
  }
  std::fprintf(err, "npn: the unsaved changes could not be written (tried %s)\n", tried.c_str());
}

int RunUntilStopped(ProgramState& state, const std::function<void(ProgramState&)>& body,
                    const std::function<void()>& restoreTerminal, std::FILE* err) {
  // However the run ends, a crash afterwards finds no state to write: the
  // changes were saved, given up, or kept by the stop below.
  struct Disarm {
    ~Disarm() { DisarmCrashRescue(); }
  } disarm;
  int code = 0;
  try {
    body(state);
    restoreTerminal();
    return 0;
  } catch (const TerminationRequest& stop) {
    restoreTerminal();
    code = stop.signal == TerminationRequest::kLeftAtNotice ? 0 : 128 + stop.signal;
  } catch (const RuntimeError& e) {
    restoreTerminal();
    code = ReportRuntimeError(e, err);
  } catch (const std::bad_alloc&) {
    restoreTerminal();
    code = ReportRuntimeError(RuntimeError(RuntimeError::kNoMemory, "main"), err);
  } catch (const std::exception& e) {
    restoreTerminal();
    std::fprintf(err, "npn: stopped by an internal error: %s\n", e.what());
    code = kInternalErrorExit;
  } catch (...) {
    restoreTerminal();
    std::fprintf(err, "npn: stopped by an internal error\n");
    code = kInternalErrorExit;
  }
  KeepUnsavedChanges(state, err);
  return code;
}
