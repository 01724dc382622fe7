#include "mainscreen/WorkFileScreens.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "catalogue/EmergencyCopy.h"
#include "catalogue/WorkFile.h"
#include "catalogue/WorkFileWatch.h"
#include "console/ColourRoles.h"
#include "files/FileLookup.h"
#include "text/Cp866.h"
#include "widgets/Box.h"
#include "widgets/NameList.h"

namespace {

constexpr int kBoxTextCol = 22;
constexpr int kBoxTextWidth = 38;  // columns 22-59, inside the box

// A short Russian reason for a failed save, to fit the message box.
std::string SaveFailureReason(const SaveResult& result) {
  if (result.step == "check") {
    switch (result.error) {
      case EISDIR:
        return "npn.wrk - это каталог"_cp866;
      case kDanglingLink:
        return "npn.wrk - ссылка в никуда"_cp866;
      default:
        return "npn.wrk - не обычный файл"_cp866;
    }
  }
  switch (result.error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return "диск переполнен"_cp866;
    case EACCES:
    case EPERM:
      return "нет права записи"_cp866;
    case EROFS:
      return "диск только для чтения"_cp866;
    case EISDIR:
      return "npn.wrk - это каталог"_cp866;
    case EIO:
      return "ошибка ввода-вывода"_cp866;
    case ENOENT:
      return "текущий каталог удалён"_cp866;
    default:
      return "ошибка "_cp866 + std::to_string(result.error);
  }
}

void WaitForKey(Console& con, int row) {
  con.WriteAt("Нажмите любую клавишу"_cp866, row, kBoxTextCol, Attr(ColourRole::kPanel));
  con.ReadKeyWord();
}

void ShowSaveFailure(ProgramState& state, const SaveResult& result) {
  Console& con = state.console;
  con.ClearTextWindow();
  con.WriteAt("Данные НЕ сохранены:"_cp866, 10, kBoxTextCol, Attr(ColourRole::kPanel));
  con.WriteAt(SaveFailureReason(result), 11, kBoxTextCol, Attr(ColourRole::kPanel));
  WaitForKey(con, 12);
}

// A file name as the box can show it: in code page 866 where it has the
// characters, its end kept when it is too long.
std::string ShownName(const std::string& path) {
  std::string name = cp866::FromUtf8(path).value_or(path);
  for (char& c : name) {
    if (static_cast<std::uint8_t>(c) < 0x20) c = '?';
  }
  if (name.size() <= kBoxTextWidth) return name;
  return "..." + name.substr(name.size() - (kBoxTextWidth - 3));
}

// One page of notes in the open message box: two lines, then a key. Keys
// typed before it showed (during the splash) do not count, so that the note
// is seen.
void ShowNote(ProgramState& state, const std::string& first, const std::string& second) {
  Console& con = state.console;
  while (con.KeyPressed()) con.ReadKeyChar();
  con.ClearTextWindow();
  con.WriteAt(first, 10, kBoxTextCol, Attr(ColourRole::kPanel));
  con.WriteAt(second, 11, kBoxTextCol, Attr(ColourRole::kPanel));
  WaitForKey(con, 12);
}

// What the user should know about the file just read, one page each. That it
// may only be read matters when a save would go to it, not when the save
// goes to npn.wrk here.
std::vector<std::pair<std::string, std::string>> LoadNotes(const std::string& path,
                                                           OpenResult result,
                                                           const WorkFileState& workFile,
                                                           bool locked) {
  std::vector<std::pair<std::string, std::string>> notes;
  if (result != OpenResult::kNotOpened) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash ? slash : 1);
    if (const std::size_t choices = WorkFilesIn(dir).size(); choices > 1) {
      notes.emplace_back("Прочитан файл (из "_cp866 + std::to_string(choices) + " похожих):"_cp866,
                         ShownName(path));
    }
    if (result == OpenResult::kLoadedReadOnly && SameFile(workFile.savePath, path)) {
      notes.emplace_back("Файл только для чтения:"_cp866, ShownName(path));
    }
  }
  if (!locked) {
    notes.emplace_back("Каталог уже открыт другой"_cp866, "копией программы."_cp866);
  }
  const std::string copy =
      NewerEmergencyCopy(result == OpenResult::kNotOpened ? "" : path, EmergencyCopyPlaces(path));
  if (!copy.empty()) notes.emplace_back("Есть аварийная копия новее:"_cp866, ShownName(copy));
  return notes;
}

// Asks before a save replaces a file that changed since the program read or
// last wrote it.
bool MayReplaceChangedFile(ProgramState& state) {
  Console& con = state.console;
  con.ClearTextWindow();
  con.WriteAt("Файл изменён другой программой."_cp866, 10, kBoxTextCol, Attr(ColourRole::kPanel));
  const bool yes = con.AskYesNo("Записать?"_cp866, 11, kBoxTextCol, Attr(ColourRole::kPanel), 'Y');
  con.ClearTextWindow();
  return yes;
}

// The save target and what is known of it, when no load set them (a
// command run on its own).
void KnowSaveTarget(WorkFileState& workFile) {
  if (!workFile.savePath.empty()) return;
  workFile.savePath = SaveTargetPath(workFile.loadedPath);
  workFile.known = IdentifyFile(workFile.savePath);
}

}  // namespace

void LoadWorkFile(ProgramState& state) {
  std::string path = kWorkFileName;
  const bool found = LocateFile(kWorkFileName, path);
  bool boxOpen = false;
  const OpenResult result = ReadWorkFile(path, state.records, [&] {
    OpenMessageBox(state);
    boxOpen = true;
    state.console.WriteAt("Чтение данных..."_cp866, 11, 33, Attr(ColourRole::kPanel));
  });
  WorkFileState& workFile = state.workFile;
  workFile.loadedPath = result == OpenResult::kNotOpened ? "" : path;
  workFile.savePath = SaveTargetPath(workFile.loadedPath);
  workFile.known = IdentifyFile(workFile.savePath);
  const bool locked = workFile.lock.Take(workFile.savePath);
  const auto notes = LoadNotes(found ? path : "", result, workFile, locked);
  if (!notes.empty() && !boxOpen) {
    OpenMessageBox(state);
    boxOpen = true;
  }
  for (const auto& [first, second] : notes) ShowNote(state, first, second);
  if (boxOpen) RestoreMainScreen(state);
  if (result != OpenResult::kNotOpened) RedrawPage(state);
}

bool SaveWorkFile(ProgramState& state) {
  if (state.recordCount() == 0) return true;
  WorkFileState& workFile = state.workFile;
  KnowSaveTarget(workFile);
  OpenMessageBox(state);
  if (IdentifyFile(workFile.savePath) != workFile.known && !MayReplaceChangedFile(state)) {
    RestoreMainScreen(state);
    return false;
  }
  state.console.WriteAt("Запись..."_cp866, 11, 36, Attr(ColourRole::kPanel));
  const SaveResult result = WriteWorkFile(workFile.savePath, state.records);
  if (result.ok) {
    state.modified = false;
    workFile.known = IdentifyFile(workFile.savePath);
    workFile.lock.Take(workFile.savePath);
  } else {
    ShowSaveFailure(state, result);
  }
  RestoreMainScreen(state);
  return result.ok;
}

bool AskSaveAtExit(ProgramState& state) {
  if (!state.modified) return true;
  OpenMessageBox(state);
  const bool yes =
      state.console.AskYesNo("Сохранить данные ?"_cp866, 11, 27, Attr(ColourRole::kPanel), 'Y');
  if (!yes) return true;
  // The save opens its own box over this one and takes the one saved-screen
  // slot; keep the main screen aside so a failed save can go back to it.
  std::optional<SavedRect> mainScreen = std::exchange(state.savedScreen, std::nullopt);
  const bool saved = SaveWorkFile(state);
  state.savedScreen = std::move(mainScreen);
  if (!saved) RestoreMainScreen(state);
  return saved;
}
