#pragma once

// The blocks of a GIF89a file around the image data, appended to a byte buffer; every number
// is little-endian (GIF89a section 4).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/export/colour.h"
#include "core/export/frame_changes.h"

namespace cp::exporting {

// The entries a colour table of this many colours has: a power of two, 2 at least.
int table_entries(int colours);

// Header, logical screen descriptor and global colour table (sections 17 to 19).
void put_header(std::vector<std::uint8_t>& out, int width, int height, const Palette& global);

// The NETSCAPE2.0 application extension: loop for ever.
void put_looping(std::vector<std::uint8_t>& out);

// A graphic control extension (section 23) that leaves each image in place for the next one
// to draw over; transparent_index -1 for none. Returns where its delay lies in out.
std::size_t put_graphic_control(std::vector<std::uint8_t>& out, int delay_cs,
                                int transparent_index);

// Rewrites the delay of a graphic control extension put earlier.
void set_delay(std::vector<std::uint8_t>& out, std::size_t delay_at, int delay_cs);

// An image descriptor (section 20) and its local colour table, if any.
void put_image_descriptor(std::vector<std::uint8_t>& out, const Rect& rect, const Palette* local);

void put_trailer(std::vector<std::uint8_t>& out);

}  // namespace cp::exporting
