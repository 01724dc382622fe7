// Any bytes as a picture file: the decoder gives an image or stops cleanly.
// The image is the same however the bytes arrive (the file is read in chunks
// of 10,001 bytes), paints only in the layers' colours and only within the
// positions a layer covers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "picture/PictureDecoder.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The bytes handed out in chunks of a fixed size, as a buffered file is.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::span<const std::uint8_t> bytes, std::size_t chunk)
      : bytes_(bytes), chunk_(chunk) {}

 protected:
  bool Refill() override {
    if (bytes_.empty()) return false;
    const std::size_t n = std::min(chunk_, bytes_.size());
    SetChunk(bytes_.first(n));
    bytes_ = bytes_.subspan(n);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t chunk_;
};

bool IsLayerColour(std::uint8_t index) {
  return std::find(kLayerColours.begin(), kLayerColours.end(), index) != kLayerColours.end();
}

// Every painted pixel has a layer's colour and lies within the positions a
// layer covers. Not traced for coverage: the loop is the harness's own, and
// tracing its 224,000 steps would slow every run tenfold.
__attribute__((no_sanitize("coverage"))) void CheckPixels(const IndexedImage& image) {
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint8_t index = image.pixels[i];
    if (index == 0) continue;
    Check(IsLayerColour(index));
    const std::size_t position = i / kPictureWidth * kPositionsPerRow + i % kPictureWidth / 8;
    Check(position >= kFirstPosition && position <= kLastPosition);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the chunk size of the second decoding.
  const std::size_t chunk = 1 + data[0] % 64;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);

  PictureDecodeInfo info;
  const IndexedImage image = DecodePicture(bytes, &info);
  Check(image.width == kPictureWidth && image.height == kPictureHeight);
  Check(image.pixels.size() == static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  Check(info.completeLayers >= 0 && info.completeLayers <= 5);
  Check(info.bytesRead <= bytes.size());
  if (info.completeLayers < 5) Check(info.bytesRead == bytes.size());

  CheckPixels(image);

  ChunkedSource source(bytes, chunk);
  PictureDecodeInfo chunkedInfo;
  Check(DecodePicture(source, &chunkedInfo) == image);
  Check(chunkedInfo.completeLayers == info.completeLayers);
  Check(chunkedInfo.bytesRead == info.bytesRead);
  return 0;
}
