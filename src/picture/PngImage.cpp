#include "picture/PngImage.h"

#include <png.h>

#include <string>

std::vector<std::uint8_t> WritePng(const IndexedImage& image) {
  std::vector<std::uint8_t> palette;
  for (const std::uint32_t c : kEgaPalette) {
    palette.insert(palette.end(),
                   {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                    static_cast<std::uint8_t>(c)});
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(kEgaPalette.size());
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, palette.data())) {
    throw PngError(std::string("cannot make the PNG image: ") + png.message);
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0,
                                 palette.data())) {
    throw PngError(std::string("cannot make the PNG image: ") + png.message);
  }
  out.resize(size);
  return out;
}
