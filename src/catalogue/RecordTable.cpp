#include "catalogue/RecordTable.h"

TransistorRecord& RecordTable::Append(const TransistorRecord& record) {
  records_.push_back(std::make_unique<TransistorRecord>(record));
  return *records_.back();
}

void RecordTable::Remove(int n) {
  records_.erase(records_.begin() + (n - 1));
}
