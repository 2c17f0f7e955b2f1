#pragma once

// Turns drawn pictures into the exact file formats that the program embeds: PNG with a chosen
// colour type through libpng, baseline JPEG through libjpeg. Qt's own writers pick the colour
// type and the JPEG markers themselves, which is why these go to the libraries directly.

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace make_assets {

using Bytes = std::vector<std::uint8_t>;

enum class PngColour { Rgb, Rgba };

struct PngText {
  std::string key;
  std::string value;
};

Bytes encode_png(const QImage& image, PngColour colour, const std::vector<PngText>& texts = {});

struct JpegOptions {
  int quality = 90;
  bool jfif = true;  // an Exif file starts with its APP1 instead (Exif 2.32, 4.5.4)
  Bytes app1;        // written right after SOI (or the JFIF APP0) when not empty
};

Bytes encode_jpeg(const QImage& image, const JpegOptions& options);

// The baseline JPEG whose size comes closest to target_bytes with a quality between
// min_quality and 95, so that files stay near the sizes the program was designed around
// without ever looking blocky.
Bytes encode_jpeg_near(const QImage& image, std::size_t target_bytes, JpegOptions options,
                       int min_quality = 70);

}  // namespace make_assets
