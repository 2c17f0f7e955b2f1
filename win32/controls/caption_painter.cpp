/*
 * Draws a caption with DrawTextW once for each copy in the style, each in its own colour and
 * offset, all in one font and format. The DC's font, background mode and text colour are put back
 * afterwards.
 */
#include "win32/controls/caption_painter.h"

#include <cmath>

#include "win32/controls/colour.h"
#include "win32/controls/gdi_font.h"

namespace cp {
namespace {

// Offsets are in units, scaled and then rounded: dx 1 at scale 1.5 gives lround(1.5) = 2 device
// pixels.
RECT moved(RECT area, const TextCopy& copy, double scale) {
  OffsetRect(&area, static_cast<int>(std::lround(copy.dx * scale)),
             static_cast<int>(std::lround(copy.dy * scale)));
  return area;
}

void draw(HDC dc, const std::wstring& caption, RECT area, UINT format) {
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
}

}  // namespace

UINT caption_format(const CaptionStyle& style) {
  UINT format = DT_NOCLIP;
  format |= style.h_align == 1 ? DT_CENTER : style.h_align == 2 ? DT_RIGHT : DT_LEFT;
  // With word wrap, v_align is not consulted and the text starts from the top.
  if (style.word_wrap) return format | DT_WORDBREAK | DT_VCENTER;  // DT_VCENTER is for one line
  format |= DT_SINGLELINE;
  // v_align 0 is top, 2 is bottom and any other value is centred; h_align 1 is centre, 2 is right
  // and any other value is left.
  return format | (style.v_align == 0 ? DT_TOP : style.v_align == 2 ? DT_BOTTOM : DT_VCENTER);
}

void draw_caption(HDC dc, const RECT& client, const std::wstring& caption,
                  const CaptionStyle& style, double scale) {
  if (caption.empty()) return;
  const GdiFont font(style.font, scale);
  const HGDIOBJ previous_font = SelectObject(dc, font.handle());
  const int previous_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previous_colour = GetTextColor(dc);
  const UINT format = caption_format(style);
  // Copies are drawn in order, later ones over earlier ones; a style with no copies draws nothing.
  for (const TextCopy& copy : style.copies) {
    SetTextColor(dc, resolved_colour(copy.colour));
    draw(dc, caption, moved(client, copy, scale), format);
  }
  SetTextColor(dc, previous_colour);
  SetBkMode(dc, previous_mode);
  SelectObject(dc, previous_font);
}

}  // namespace cp
