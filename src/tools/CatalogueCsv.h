#pragma once
// The catalogue as CSV text: a header row of the 87 column names
// (CatalogueColumns.h), then one row per record with its fields as stored,
// converted from code page 866 to UTF-8 and nothing else (trailing blanks and
// control characters stay).

#include <string>
#include <string_view>

#include "catalogue/RecordTable.h"

std::string ExportCatalogue(const RecordTable& table);

// The records of a CSV text in the export form. Every value must fit its
// field and have a code page 866 byte for every character; the header must
// be the export's header; there must be 1 to 504 records. Anything else
// throws a DataError naming the line, the column and the problem.
RecordTable ImportCatalogue(std::string_view csv);
