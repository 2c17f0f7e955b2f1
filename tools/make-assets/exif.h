#pragma once

// An Exif APP1 block (Exif 2.32) that carries two preview pictures of the main picture:
//  - the Exif thumbnail: IFD1 with JPEGInterchangeFormat / JPEGInterchangeFormatLength, as
//    Exif 2.32 section 4.5.4 describes it;
//  - a larger preview in an IFD that IFD0's SubIFDs tag (330) points to, marked as a
//    reduced-resolution picture (NewSubfileType 1), the way TIFF Technical Note 1 and TIFF/EP
//    keep previews.

#include "encode.h"

namespace make_assets {

struct ExifPreviews {
  int width = 0;  // of the main picture
  int height = 0;
  Bytes thumbnail;  // a JPEG for IFD1
  int preview_width = 0;
  int preview_height = 0;
  Bytes preview;  // a JPEG for the SubIFD
};

// The payload of the APP1 segment: "Exif\0\0" and the little-endian TIFF structure.
Bytes exif_app1(const ExifPreviews& previews);

}  // namespace make_assets
