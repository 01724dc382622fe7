#include "picture/PackagePicture.h"
void ShowPackagePicture(ProgramState&) {}
