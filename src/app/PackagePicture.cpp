#include "app/PackagePicture.h"

#include <string>

#include "files/FileLookup.h"
#include "picture/PictureFile.h"
#include "widgets/NameList.h"

bool ShowPackagePicture(ProgramState& state) {
  const std::string name = PictureName(SelectedRecord(state)) + ".bin";
  std::string path;
  if (!LocateFile(name, path)) return false;
  const IndexedImage image = LoadPictureFile(path, "ShowPackagePicture");
  state.console.ShowPicture(image);
  return true;
}
