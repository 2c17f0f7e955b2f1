#pragma once

#include <windows.h>

#include <string>

#include "core/model/control_views.h"

namespace cp {

// Draws the caption as DrawText does over whatever is already there: a transparent text
// background, unclipped by the rectangle, "&" underlining the next character and "&&" one
// ampersand. The font is realised at the scale, `scale` device pixels a unit.
void draw_caption(HDC dc, const RECT& client, const std::wstring& caption,
                  const CaptionStyle& style, double scale);

// DrawText's format for the style.
UINT caption_format(const CaptionStyle& style);

}  // namespace cp
