#include "app/PackagePicture.h"

#include <optional>
#include <string>

#include "files/FileLookup.h"
#include "parameters/DrawingLeads.h"
#include "picture/PictureFile.h"
#include "text/Cp866.h"
#include "widgets/NameList.h"

std::string LeadCaption(const TransistorRecord& record) {
  const std::optional<DrawingLeads> leads = RecordDrawingLeads(record);
  if (!leads) return {};
  return "Выводы ("_cp866 + LeadViewText(leads->view) + "): " + LeadText(*leads);
}

bool ShowPackagePicture(ProgramState& state) {
  const std::string name = PictureName(SelectedRecord(state)) + ".bin";
  std::string path;
  if (!LocateFile(name, path)) return false;
  const IndexedImage image = LoadPictureFile(path, "ShowPackagePicture");
  state.console.ShowPicture(image, LeadCaption(SelectedRecord(state)));
  return true;
}
