#include "operations/SearchRecord.h"
void SearchRecord(ProgramState&) {}
