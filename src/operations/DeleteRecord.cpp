#include "operations/DeleteRecord.h"
void DeleteRecord(ProgramState&) {}
