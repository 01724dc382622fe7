#include "card/RecordForm.h"
void EditRecord(ProgramState&, bool, bool) {}
