#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace cp {

// How a label or a transparent label draws its caption.
struct CaptionStyle {
  std::string font;          // the font value: a 60-byte record, else the default GUI font
  std::uint32_t colour = 0;  // 0x00BBGGRR, resolved
  int effect = 0;            // 0 none, 1 white shadow, 2 white emboss, 3 black shadow
  int h_align = 0;           // 0 left, 1 centre, 2 right
  bool word_wrap = false;    // wrapped text starts at the top
  int v_align = 1;           // 0 top, 1 centre, 2 bottom; only without word wrap
};

// Draws the caption as DrawText does over whatever is already there: a transparent text
// background, unclipped by the rectangle, "&" underlining the next character and "&&" one
// ampersand. The font is realised at the scale, `scale` device pixels a unit.
void draw_caption(HDC dc, const RECT& client, const std::wstring& caption,
                  const CaptionStyle& style, double scale);

// DrawText's format for the style.
UINT caption_format(const CaptionStyle& style);

}  // namespace cp
