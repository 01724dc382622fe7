#include "tools/CatalogueCsv.h"

#include <cstdio>
#include <vector>

#include "text/Cp866.h"
#include "text/Utf8.h"
#include "tools/CatalogueColumns.h"
#include "tools/CsvFormat.h"
#include "tools/ToolErrors.h"

namespace {

[[noreturn]] void Fail(int line, const std::string& problem) {
  throw DataError("line " + std::to_string(line) + ": " + problem);
}

[[noreturn]] void FailAt(const CsvField& field, FieldNo n, const std::string& problem) {
  throw DataError("line " + std::to_string(field.line) + ", column " + std::to_string(n) + " (" +
                  ColumnName(n) + "): " + problem);
}

void CheckColumnCount(const CsvRecord& record, const char* what) {
  if (record.fields.size() == kFieldCount) return;
  const std::size_t n = record.fields.size();
  Fail(record.line, std::string(what) + " has " + std::to_string(n) +
                        (n == 1 ? " column" : " columns") + ", expected " +
                        std::to_string(kFieldCount));
}

bool IsContinuationByte(char c) {
  return utf8::IsContinuation(static_cast<std::uint8_t>(c));
}

// The text in double quotes, fit for a one-line message: control
// characters, quotes, backslashes and bytes that are not UTF-8 as escapes.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (const auto decoded = utf8::DecodeAt(text, i); byte >= 0x80 && decoded) {
      out += text.substr(i, decoded->length);
      i += decoded->length;
      continue;
    }
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
      out += hex;
    } else {
      out += static_cast<char>(byte);
    }
    ++i;
  }
  return out + "\"";
}

// Why the UTF-8 text has no code page 866 form, from the offset FromUtf8 gave.
std::string Unconvertible(std::string_view text, std::size_t bad) {
  std::size_t position = 1;
  for (std::size_t i = 0; i < bad; ++i) position += IsContinuationByte(text[i]) ? 0 : 1;
  const std::string place = "character " + std::to_string(position);
  const auto decoded = utf8::DecodeAt(text, bad);
  if (!decoded) {
    // The offending byte and the continuation bytes after it, in hex.
    std::string bytes;
    for (std::size_t i = bad;
         i < text.size() && i < bad + 4 && (i == bad || IsContinuationByte(text[i])); ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      bytes += (bytes.empty() ? "" : " ") + std::string(hex);
    }
    return place + " (bytes " + bytes + ") is not valid UTF-8";
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(decoded->codepoint));
  return place + " (" + hex + " " + Quoted(text.substr(bad, decoded->length)) +
         ") has no code page 866 byte";
}

void CheckHeader(const CsvRecord& header) {
  CheckColumnCount(header, "the header");
  const std::vector<std::string> names = CatalogueColumnNames();
  for (FieldNo n = 1; n <= kFieldCount; ++n) {
    const CsvField& field = header.fields[static_cast<std::size_t>(n - 1)];
    if (field.text != names[static_cast<std::size_t>(n - 1)]) {
      FailAt(field, n,
             "header " + Quoted(field.text) + ", expected " +
                 Quoted(names[static_cast<std::size_t>(n - 1)]));
    }
  }
}

TransistorRecord ReadRecord(const CsvRecord& row) {
  CheckColumnCount(row, "the record");
  TransistorRecord record;
  for (FieldNo n = 1; n <= kFieldCount; ++n) {
    const CsvField& field = row.fields[static_cast<std::size_t>(n - 1)];
    std::size_t bad = 0;
    const auto bytes = cp866::FromUtf8(field.text, &bad);
    if (!bytes) FailAt(field, n, Unconvertible(field.text, bad));
    const int capacity = Field(n).capacity;
    if (bytes->size() > static_cast<std::size_t>(capacity)) {
      FailAt(field, n,
             std::to_string(bytes->size()) + " characters, at most " + std::to_string(capacity) +
                 " fit");
    }
    record.SetField(n, *bytes);
  }
  return record;
}

}  // namespace

std::string ExportCatalogue(const RecordTable& table) {
  std::string csv = FormatCsvRecord(CatalogueColumnNames());
  std::vector<std::string> values(kFieldCount);
  for (int r = 1; r <= table.recordCount(); ++r) {
    for (FieldNo n = 1; n <= kFieldCount; ++n) {
      values[static_cast<std::size_t>(n - 1)] =
          cp866::ToUtf8(table.Record(r).GetField(n), cp866::Controls::kAsIs);
    }
    csv += FormatCsvRecord(values);
  }
  return csv;
}

RecordTable ImportCatalogue(std::string_view csv) {
  // Blank lines at the end hold no records. Past the header and the records
  // that fit, one more row is enough to refuse the file.
  while (csv.ends_with("\n\n") || csv.ends_with("\n\r\n")) {
    csv.remove_suffix(csv.ends_with("\r\n") ? 2 : 1);
  }
  const std::vector<CsvRecord> rows = ParseCsv(csv, RecordTable::kMaxRecords + 2);
  if (rows.empty()) Fail(1, "the file is empty; the header row is missing");
  CheckHeader(rows.front());
  if (rows.size() == 1) Fail(2, "no records after the header; a work file needs at least one");
  const std::size_t records = rows.size() - 1;
  if (records > static_cast<std::size_t>(RecordTable::kMaxRecords)) {
    Fail(rows[RecordTable::kMaxRecords + 1].line,
         "record " + std::to_string(RecordTable::kMaxRecords + 1) + "; at most " +
             std::to_string(RecordTable::kMaxRecords) + " fit in the catalogue");
  }
  RecordTable table;
  for (std::size_t i = 1; i < rows.size(); ++i) table.Append(ReadRecord(rows[i]));
  return table;
}
