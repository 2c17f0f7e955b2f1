/*
 * Turns a font record into a GDI font sized in device pixels. When the record asks for the GUI
 * font, or Windows cannot create it, the default GUI font is used instead: the stock object at
 * scale 1, and a scaled copy of its description otherwise. `GdiFont` remembers whether it created
 * the handle, so only fonts it made are deleted.
 */
#include "win32/controls/gdi_font.h"

#include <algorithm>
#include <cmath>

#include "win32/text/wide_text.h"

namespace cp {
namespace {

LONG scaled(LONG value, double scale) {
  // Rounds half away from zero; for example, a height of -13 at scale 1.5 is -19.5 and becomes
  // -20.
  return static_cast<LONG>(std::lround(static_cast<double>(value) * scale));
}

// The default GUI font at the scale: the stock font itself at 1, its description made larger
// otherwise.
HFONT default_gui_font(double scale, bool& owned) {
  auto* stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  owned = false;
  // The stock object is returned with `owned` false and must never be deleted.
  if (scale == 1.0) return stock;
  LOGFONTW description{};
  // If the stock font's description cannot be read, the unscaled stock font is used.
  if (!GetObjectW(stock, sizeof description, &description)) return stock;
  description.lfHeight = scaled(description.lfHeight, scale);
  description.lfWidth = scaled(description.lfWidth, scale);
  HFONT font = CreateFontIndirectW(&description);
  if (!font) return stock;
  owned = true;
  return font;
}

}  // namespace

LOGFONTW logfont_of(const FontLook& look, double scale) {
  LOGFONTW font{};
  font.lfHeight = scaled(look.record_height, scale);
  font.lfWidth = scaled(look.width, scale);
  font.lfEscapement = look.escapement;
  font.lfOrientation = look.orientation;
  font.lfWeight = look.weight;
  font.lfItalic = look.italic;
  font.lfUnderline = look.underline;
  font.lfStrikeOut = look.strikeout;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = to_wide(look.face);
  // `lfFaceName` holds `LF_FACESIZE` wide characters including the terminator, so a longer face
  // name is cut to `LF_FACESIZE - 1`.
  const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  face.copy(font.lfFaceName, length);
  font.lfFaceName[length] = L'\0';
  return font;
}

GdiFont::GdiFont(const FontLook& font, double scale) {
  if (!font.gui_font) {
    const LOGFONTW description = logfont_of(font, scale);
    font_ = CreateFontIndirectW(&description);
    owned_ = font_ != nullptr;
  }
  // Reached for a GUI-font record and when creation failed; `default_gui_font` sets `owned_` to
  // match what it returns.
  if (!font_) font_ = default_gui_font(scale, owned_);
}

GdiFont::~GdiFont() {
  if (owned_) DeleteObject(font_);
}

}  // namespace cp
