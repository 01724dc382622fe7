#include "tools/CatalogueCsv.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "console/Cp866.h"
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
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte at i and the continuation bytes after it, at most four in all.
std::string_view SequenceAt(std::string_view text, std::size_t i) {
  std::size_t end = i + 1;
  while (end < text.size() && end - i < 4 && IsContinuationByte(text[end])) ++end;
  return text.substr(i, end - i);
}

// The code point of a whole, well-formed UTF-8 sequence of two to four bytes.
std::optional<char32_t> DecodeSequence(std::string_view sequence) {
  if (sequence.size() < 2) return std::nullopt;
  char32_t cp = static_cast<unsigned char>(sequence[0]) & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  std::string encoded;
  cp866::AppendUtf8(encoded, cp);
  if (encoded != sequence) return std::nullopt;
  return cp;
}

// The text in double quotes, fit for a one-line message: control
// characters, quotes, backslashes and bytes that are not UTF-8 as escapes.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::string_view sequence = SequenceAt(text, i);
    if (byte >= 0x80 && DecodeSequence(sequence)) {
      out += sequence;
      i += sequence.size();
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
  const std::string_view sequence = SequenceAt(text, bad);
  const std::string place = "character " + std::to_string(position);
  const auto cp = DecodeSequence(sequence);
  if (!cp) return place + " is not valid UTF-8";
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(*cp));
  return place + " (" + hex + " " + Quoted(sequence) + ") has no code page 866 byte";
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
  const std::vector<CsvRecord> rows = ParseCsv(csv);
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
