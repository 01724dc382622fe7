#include "card/RecordCard.h"
void DrawCardFrame(ProgramState&, std::string_view) {}
void ShowRecordCard(ProgramState&, bool) {}
