#pragma once
#include <string>

#include "state/ProgramState.h"

// Shows the drawing named by the selected record's field 87, with its lead
// order as a line of text under it, until a key is waiting; does nothing
// when there is no such file. True when it was shown.
bool ShowPackagePicture(ProgramState& state);
// The line under the drawing (code page 866), "Выводы (вид снизу): Э К Б";
// empty for a drawing the table of drawings and leads does not know.
std::string LeadCaption(const TransistorRecord& record);
