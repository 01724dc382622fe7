#include "operations/SortRecords.h"
void SortRecords(ProgramState&) {}
