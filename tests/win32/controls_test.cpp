/*
 * Tests the Win32 controls against the core. A PictureBox painted into an off-screen MemoryCanvas
 * must match, pixel for pixel, what prepare_picture computes for the same mode, size and
 * background, and must show its background alone for empty or undecodable bytes. Border styles
 * must become window style bits, font records must become LOGFONTs and GDI fonts, and captions and
 * transparent labels must draw the same pixels as DrawTextW with the matching format. Helpers
 * build gradient pictures, read prepared BGRX pixels and capture a 40 x 30 canvas as 0xRRGGBB
 * values for comparison.
 */
#include <gtest/gtest.h>

#include "core/model/caption_style.h"
#include "core/model/font.h"
#include "core/picture/png_encoder.h"
#include "core/picture/prepare.h"
#include "test_window.h"
#include "win32/controls/caption_painter.h"
#include "win32/controls/gdi_font.h"
#include "win32/controls/picture_box.h"
#include "win32/controls/transparent_label.h"
#include "win32/platform/win32_ui_thread.h"

namespace cp {
namespace {

// A picture whose every pixel differs from its neighbours, so that a pixel drawn one place off
// shows.
decode::Picture gradient(int width, int height) {
  // x * 255 / width stays below 255 for x < width (width 100, x 99 gives 252); the third channel
  // steps by 7 along x and 13 along y, so neighbours differ both ways.
  decode::Picture picture{.width = width, .height = height};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.rgba.insert(
          picture.rgba.end(),
          {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
           static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF), 255});
    }
  }
  return picture;
}

// Prepared pixels are B, G, R, 255.
unsigned rgb_at(const DisplayPixels& pixels, int x, int y) {
  // Row-major, 4 bytes per pixel, with the offset computed in size_t.
  const std::uint8_t* p = pixels.bgrx.data() + (static_cast<std::size_t>(y) * pixels.width + x) * 4;
  // Rebuilt as 0xRRGGBB, the form canvas.pixel returns.
  return static_cast<unsigned>(p[2]) << 16 | p[1] << 8 | p[0];
}

struct PlacementCase {
  const char* name;
  DisplayMode mode;
  int picture_width, picture_height;
};

// The box puts on the screen exactly the pixels that the core prepared, where the core placed
// them, on its background colour.
TEST(Win32PictureBox, PaintsThePreparedPixelsOneToOneOnItsBackground) {
  // The cases cover a picture larger than the box, one smaller, a stretch, and a top-left picture
  // wider than the box that gets cut.
  const PlacementCase cases[] = {
      {"centre-fit, shrunk", DisplayMode::CentreFit, 100, 200},
      {"centre-fit, small", DisplayMode::CentreFit, 40, 30},
      {"stretch", DisplayMode::Stretch, 30, 90},
      {"top-left, cut", DisplayMode::TopLeft, 90, 50},
  };
  Win32UiThread ui;
  DecodeQueue queue(ui);
  const TestWindow window(300, 300);
  for (const auto& c : cases) {
    PictureBox box(window.hwnd(), queue);
    MoveWindow(box.hwnd(), 10, 10, 67, 67, FALSE);
    box.set_background(rgb(0x336699));
    box.set_display_mode(c.mode);
    const decode::Picture picture = gradient(c.picture_width, c.picture_height);
    box.set_picture(SharedPicture(encode_png_rgb(picture)));
    // Painting needs a finished picture; an ASSERT here ends the whole test, naming the case.
    ASSERT_TRUE(box.finish(1.0)) << c.name;

    // Magenta fill, so pixels the box leaves unpainted do not read as its background.
    MemoryCanvas canvas(67, 67, RGB(255, 0, 255));
    box.paint(canvas.dc(), 1.0);
    // The same mode, size, background and scale given to the core, with averaging scaling, give
    // the pixels the box should have drawn.
    const Prepared expected =
        prepare_picture(picture, c.mode, 67, 67, 0x336699, 1.0, Scaling::Averaging);
    const Placed& at = expected.placed;
    int wrong = 0;
    for (int y = 0; y < 67; ++y) {
      for (int x = 0; x < 67; ++x) {
        // Inside the placed rectangle a pixel comes from the prepared ones, offset by the
        // placement's origin; outside it must be the background.
        const bool inside = x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
        const unsigned want = inside ? rgb_at(expected.pixels, x - at.x, y - at.y) : 0x336699;
        // Every wrong pixel is counted, but only the first three are reported, to keep the output
        // short.
        if (canvas.pixel(x, y) != want && wrong++ < 3) {
          ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << std::hex
                        << canvas.pixel(x, y) << ", want " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(Win32PictureBox, AnEmptyOrUndecodablePictureShowsTheBackgroundAlone) {
  Win32UiThread ui;
  DecodeQueue queue(ui);
  const TestWindow window(100, 100);
  // An empty picture and bytes that are not a picture.
  for (const std::string_view bytes : {std::string_view(), std::string_view("no picture")}) {
    PictureBox box(window.hwnd(), queue);
    MoveWindow(box.hwnd(), 0, 0, 20, 10, FALSE);
    box.set_background(rgb(0xFFFFFF));
    box.set_picture(SharedPicture(bytes));
    // The result is not checked: either way the box must paint its background.
    box.finish(1.0);
    // A black canvas, so the white background has to cover all 200 pixels.
    MemoryCanvas canvas(20, 10, RGB(0, 0, 0));
    box.paint(canvas.dc(), 1.0);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 20; ++x) ASSERT_EQ(canvas.pixel(x, y), 0xFFFFFFu) << bytes;
    }
  }
}

// Border styles 0 to 5 are the window styles that make Windows draw the frames; out-of-range
// styles are limited.
TEST(Win32PictureBox, BorderStylesAreWindowStyles) {
  const struct {
    int border_style;
    LONG_PTR style;
    LONG_PTR ex_style;
  } cases[] = {
      {0, 0, 0},
      {1, 0, WS_EX_CLIENTEDGE},
      {2, 0, WS_EX_DLGMODALFRAME},
      {3, 0, WS_EX_STATICEDGE},
      {4, 0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME},
      {5, WS_BORDER, 0},
      {9, WS_BORDER, 0},
      {-1, 0, 0},
  };
  Win32UiThread ui;
  DecodeQueue queue(ui);
  const TestWindow window(100, 100);
  PictureBox box(window.hwnd(), queue);
  // Only these frame bits are compared; other extended style bits are left out.
  constexpr LONG_PTR kFrames = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
  for (const auto& c : cases) {
    // The same box is reused, so each case also checks that the previous style's bits were
    // cleared.
    box.set_border_style(c.border_style);
    EXPECT_EQ(GetWindowLongPtrW(box.hwnd(), GWL_STYLE) & WS_BORDER, c.style) << c.border_style;
    EXPECT_EQ(GetWindowLongPtrW(box.hwnd(), GWL_EXSTYLE) & kFrames, c.ex_style) << c.border_style;
  }
}

TEST(Win32Fonts, TheRecordIsRealisedAsStoredWithFiveBytesReplaced) {
  const FontRecord record{.height = -20,
                          .width = 3,
                          .escapement = 900,
                          .orientation = 450,
                          .weight = 700,
                          .italic = true,
                          .underline = true,
                          .strikeout = false,
                          .face = "楷体"};
  // The record goes to bytes, to a look, to a LOGFONT at scale 1.0.
  const FontLook look = font_look(font_bytes(record));
  const LOGFONTW font = logfont_of(look, 1.0);
  EXPECT_EQ(font.lfHeight, -20);
  EXPECT_EQ(font.lfWidth, 3);
  EXPECT_EQ(font.lfEscapement, 900);
  EXPECT_EQ(font.lfOrientation, 450);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_TRUE(font.lfItalic);
  EXPECT_TRUE(font.lfUnderline);
  EXPECT_FALSE(font.lfStrikeOut);
  // These five fields do not come from the record; the test name calls them the five replaced
  // bytes.
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.lfOutPrecision, OUT_DEFAULT_PRECIS);
  EXPECT_EQ(font.lfClipPrecision, CLIP_DEFAULT_PRECIS);
  EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
  EXPECT_EQ(font.lfPitchAndFamily, DEFAULT_PITCH);
  EXPECT_STREQ(font.lfFaceName, L"楷体");
  // The scale multiplies the height: -20 * 1.5 = -30.
  EXPECT_EQ(logfont_of(look, 1.5).lfHeight, -30);
}

TEST(Win32Fonts, OnlyASixtyByteRecordIsAFontElseTheDefaultGuiFont) {
  const std::string record = font_bytes({.height = -16, .weight = 400, .face = "微软雅黑"});
  const GdiFont font(font_look(record), 1.0);
  LOGFONTW made{};
  ASSERT_TRUE(GetObjectW(font.handle(), sizeof made, &made));
  EXPECT_EQ(made.lfHeight, -16);
  EXPECT_STREQ(made.lfFaceName, L"微软雅黑");
  // An empty value, one byte short (59) and one byte over (61) all give the stock
  // DEFAULT_GUI_FONT.
  for (const std::string& value : {std::string(), record.substr(0, 59), record + "x"}) {
    const GdiFont fallback(font_look(value), 1.0);
    EXPECT_EQ(fallback.handle(), GetStockObject(DEFAULT_GUI_FONT)) << value.size() << " bytes";
  }
}

// The pixels that DrawText gives the text in the font, colour and format on a white canvas.
std::vector<unsigned> drawn(const std::wstring& text, UINT format, const std::string& font_value,
                            COLORREF colour) {
  MemoryCanvas canvas(40, 30, RGB(255, 255, 255));
  const GdiFont font(font_look(font_value), 1.0);
  // The font is selected and the background left transparent, so only glyph pixels change.
  SelectObject(canvas.dc(), font.handle());
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), colour);
  // The text area is smaller than the 40 x 30 canvas, so anything drawn past it also shows.
  RECT area{0, 0, 32, 26};
  DrawTextW(canvas.dc(), text.c_str(), -1, &area, format);
  std::vector<unsigned> pixels;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) pixels.push_back(canvas.pixel(x, y));
  }
  return pixels;
}

std::vector<unsigned> captioned(const std::wstring& caption, const CaptionStyle& style) {
  MemoryCanvas canvas(40, 30, RGB(255, 255, 255));
  draw_caption(canvas.dc(), RECT{0, 0, 32, 26}, caption, style, 1.0);
  std::vector<unsigned> pixels;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) pixels.push_back(canvas.pixel(x, y));
  }
  return pixels;
}

// A caption is DrawText's in its font and colour, with a transparent background (the white
// canvas stays white around the glyph) and "&" for mnemonics.
TEST(Win32Captions, AreDrawnAsDrawTextDrawsThemOverWhatIsThere) {
  const std::string font =
      font_bytes({.height = -16, .weight = 700, .italic = true, .face = "宋体"});
  // v_align 1 is the DT_VCENTER case shown by caption_format below.
  const CaptionStyle style = caption_style({.font = font, .colour = RGB(0xC4, 0, 0), .v_align = 1});
  const UINT format = DT_NOCLIP | DT_LEFT | DT_SINGLELINE | DT_VCENTER;
  const auto glyph = captioned(L"鹅", style);
  EXPECT_EQ(glyph, drawn(L"鹅", format, font, RGB(0xC4, 0, 0)));
  // An empty caption must look different, which proves the glyph was drawn at all.
  EXPECT_NE(glyph, captioned(L"", style));
  // More than 600 of the 1200 pixels stay white, so no background was filled.
  EXPECT_EQ(std::count(glyph.begin(), glyph.end(), 0xFFFFFFu) > 600, true);
  // "&&" draws as a single "&", the same as "a&b" drawn with DT_NOPREFIX.
  EXPECT_EQ(captioned(L"a&&b", style), drawn(L"a&b", format | DT_NOPREFIX, font, RGB(0xC4, 0, 0)));
  // word_wrap swaps DT_SINGLELINE for DT_WORDBREAK; h_align 2 is right, 1 is centre, and v_align 2
  // is bottom.
  EXPECT_EQ(caption_format({.h_align = 2, .word_wrap = true}),
            DT_NOCLIP | DT_RIGHT | DT_WORDBREAK | DT_VCENTER);
  EXPECT_EQ(caption_format({.h_align = 1, .v_align = 2}),
            DT_NOCLIP | DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
}

std::size_t dark_pixels(const std::vector<unsigned>& pixels) {
  return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), [](unsigned pixel) {
    // Dark means all three channels below 0x60; the blue text has blue 0xFF and is never dark, so
    // only a black copy counts.
    return (pixel >> 16 & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
  }));
}

TEST(Win32Captions, AnEffectDrawsItsCopyFirst) {
  const StoredCaption stored{.font = font_bytes({.height = -20, .weight = 700, .face = "宋体"}),
                             .colour = RGB(0, 0, 255)};
  const CaptionStyle plain = caption_style(stored);
  StoredCaption with_effect = stored;
  with_effect.effect = 3;  // a black copy 2 pixels right and down
  const CaptionStyle shadowed = caption_style(with_effect);
  EXPECT_GT(dark_pixels(captioned(L"胖", shadowed)), 0u);
  // The plain caption has no dark pixels, so those above come from the effect.
  EXPECT_EQ(dark_pixels(captioned(L"胖", plain)), 0u);
}

// A prompt character's window paints only its glyph: what its parent painted stays around it.
TEST(Win32TransparentLabel, PaintsNoBackground) {
  const TestWindow window(100, 100);
  TransparentLabel label(window.hwnd());
  MoveWindow(label.hwnd(), 0, 0, 24, 24, FALSE);
  label.set_style(caption_style({.font = font_bytes({.height = -20, .weight = 700, .face = "楷体"}),
                                 .colour = RGB(0xC4, 0, 0)}));
  label.set_caption(L"胖");
  // The green fill stands for what the parent painted.
  MemoryCanvas canvas(24, 24, RGB(0, 200, 0));
  label.paint(canvas.dc(), 1.0);
  int background = 0, glyph = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // 0x00C800 is the green fill and 0xC40000 the caption's colour; over 200 of the 576 pixels
      // must stay green.
      background += canvas.pixel(x, y) == 0x00C800u;
      glyph += canvas.pixel(x, y) == 0xC40000u;
    }
  }
  EXPECT_GT(background, 200);
  EXPECT_GT(glyph, 10);
}

}  // namespace
}  // namespace cp
