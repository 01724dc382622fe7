#pragma once
// The data sheet of one transistor type: the 1025-byte image that the work
// file holds, byte for byte. Fields are short strings (a length byte and the
// characters, code page 866) read and stored through the FieldLayout.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/FieldLayout.h"

class TransistorRecord {
 public:
  using Image = std::array<std::uint8_t, kRecordSize>;

  // An empty record: every field of length 0.
  TransistorRecord() { image_.fill(0); }
  explicit TransistorRecord(const Image& image) : image_(image) {}

  // The value of a field. A length byte above the capacity (from a file
  // written elsewhere) reads as the first capacity characters.
  std::string GetField(FieldNo n) const;
  // Stores a value, cut to the field's capacity. The bytes after the value are zeroed.
  void SetField(FieldNo n, std::string_view value);
  // The raw length byte, which may exceed the capacity in foreign files.
  std::uint8_t LengthByte(FieldNo n) const { return image_[Field(n).offset]; }

  const Image& image() const { return image_; }
  Image& image() { return image_; }

 private:
  Image image_;
};

// The picture file name that field 87 carries: its characters 49 ... 57,
// trimmed of characters of code 32 and below at both ends.
std::string PictureName(const TransistorRecord& record);
// The text of field n as a figure is written in it: of field 87 the
// characters before the picture name, of the other fields all of them.
std::string FigureField(const TransistorRecord& record, FieldNo n);
