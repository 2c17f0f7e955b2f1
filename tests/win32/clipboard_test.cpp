/*
 * Tests the clipboard side of Win32Platform against the real system clipboard: text goes there as
 * Unicode and ANSI, a picture goes as a DIB and a PNG that both decode back to the same pixels,
 * and a bare DIB or a file-drop list put there by the test comes back as picture sources.
 * bmp_file_of_dib is also checked on three bitmap header layouts and on input too short for any.
 * Local helpers read and write raw clipboard formats with the Win32 calls and decode bytes with
 * the core decoder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstring>

#include "core/decode/decode.h"
#include "win32/platform/dib.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// A 3 x 2 opaque picture with a different colour in every pixel.
decode::Picture small_picture() {
  // Six RGBA pixels, each channel derived from i: pixel 5 is (200, 105, 35, 255).
  decode::Picture picture{.width = 3, .height = 2};
  for (int i = 0; i < 6; ++i) {
    picture.rgba.insert(picture.rgba.end(),
                        {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 30 * i),
                         static_cast<std::uint8_t>(7 * i), 255});
  }
  return picture;
}

decode::Picture decoded(std::span<const std::uint8_t> bytes) {
  auto result = decode::decode(bytes);
  auto* picture = std::get_if<decode::Decoded>(&result);
  // Any result that is not a Decoded gives an empty picture, so the comparisons fail instead of
  // touching a missing value.
  return picture ? std::move(picture->still) : decode::Picture{};
}

// The clipboard's data in a format, as bytes.
std::vector<std::uint8_t> clipboard_data(UINT format) {
  std::vector<std::uint8_t> bytes;
  // An empty result when the clipboard cannot be opened, for example while another process holds
  // it.
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE handle = GetClipboardData(format)) {
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(handle));
    // GlobalSize may be larger than what was stored, so the bytes can carry trailing padding; the
    // text checks read only up to the terminator.
    bytes.assign(data, data + GlobalSize(handle));
    GlobalUnlock(handle);
  }
  CloseClipboard();
  return bytes;
}

void put_on_clipboard(UINT format, std::span<const std::uint8_t> bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Clears every format already there, so only the one set below remains.
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  // After SetClipboardData succeeds the system owns the block, which is why it is not freed here.
  SetClipboardData(format, block);
  CloseClipboard();
}

TEST(Win32Clipboard, TextGoesThereAsUnicodeAndInTheAnsiCodePage) {
  Win32Platform platform;
  // Mixes ASCII and CJK, so the ANSI form depends on the code page; the expected bytes are
  // computed with the same conversion, not written out.
  const std::string text = "https://www.example.com/?ref=主页";
  ASSERT_TRUE(platform.set_clipboard_text(text));
  const auto unicode = clipboard_data(CF_UNICODETEXT);
  ASSERT_GE(unicode.size(), 2u);
  EXPECT_EQ(to_utf8(reinterpret_cast<const wchar_t*>(unicode.data())), text);
  const auto ansi = clipboard_data(CF_TEXT);
  char expected[128] = {};
  // A length of -1 converts the terminator too, and the zero-filled buffer ends the string in any
  // case.
  WideCharToMultiByte(CP_ACP, 0, to_wide(text).c_str(), -1, expected, sizeof expected, nullptr,
                      nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(ansi.data()), expected);
  EXPECT_FALSE(platform.clipboard_has_pictures());
}

TEST(Win32Clipboard, APictureGoesThereAsBitmapAndPngAndComesBackWhole) {
  Win32Platform platform;
  const decode::Picture picture = small_picture();
  ASSERT_TRUE(platform.set_clipboard_picture(picture));
  EXPECT_TRUE(platform.clipboard_has_pictures());
  // CF_DIB carries no file header; bmp_file_of_dib adds one so the core decoder can read it.
  EXPECT_EQ(decoded(bmp_file_of_dib(clipboard_data(CF_DIB))).rgba, picture.rgba);
  const auto sources = platform.clipboard_pictures();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(decoded(sources[0].bytes).rgba, picture.rgba);  // the PNG
}

TEST(Win32Clipboard, ABitmapAloneIsReadAsABmpFile) {
  Win32Platform platform;
  put_on_clipboard(CF_DIB, dib_of(small_picture()));
  EXPECT_TRUE(platform.clipboard_has_pictures());
  const auto sources = platform.clipboard_pictures();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(decoded(sources[0].bytes).rgba, small_picture().rgba);
}

TEST(Win32Clipboard, FilesOnTheClipboardComeByName) {
  Win32Platform platform;
  // A drop list has each name ending in a null and one more null after the last; the nulls are
  // appended as characters because a literal's embedded null would end the string.
  const std::wstring names =
      std::wstring(L"C:\\图片\\a.png") + L'\0' + L"C:\\b.gif" + L'\0' + L'\0';
  std::vector<std::uint8_t> drop(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* header = reinterpret_cast<DROPFILES*>(drop.data());
  // pFiles is the offset of the names from the start of the header, and fWide marks them as wide
  // characters.
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(drop.data() + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  put_on_clipboard(CF_HDROP, drop);
  EXPECT_TRUE(platform.clipboard_has_pictures());
  const auto sources = platform.clipboard_pictures();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].file_name, "C:\\图片\\a.png");
  EXPECT_EQ(sources[1].file_name, "C:\\b.gif");
}

// Bitmaps that other programs put there: a colour table, bit-field masks after a 40-byte
// header, and the old 12-byte header all find their pixels.
TEST(Win32Clipboard, EveryKindOfBitmapHeaderFindsItsPixels) {
  // 1 x 1 pixel, red.
  std::vector<std::uint8_t> palette_dib(40 + 8 + 4, 0);
  // Header size 40, width 1, height 1, planes 1.
  palette_dib[0] = 40, palette_dib[4] = 1, palette_dib[8] = 1, palette_dib[12] = 1;
  palette_dib[14] = 1;            // 1 bit
  palette_dib[40 + 4 + 2] = 255;  // colour 1: red (B, G, R, 0)
  // 0x80 sets the top bit, the leftmost pixel of a 1-bit row, to index 1; the row is padded to 4
  // bytes.
  palette_dib[48] = 0x80;         // the pixel: index 1
  std::vector<std::uint8_t> masks_dib(40 + 12 + 4, 0);
  masks_dib[0] = 40, masks_dib[4] = 1, masks_dib[8] = 1, masks_dib[12] = 1;
  masks_dib[14] = 32, masks_dib[16] = 3;  // 32 bits, BI_BITFIELDS
  masks_dib[40 + 2] = 0xFF;               // red mask 0x00FF0000
  masks_dib[44 + 1] = 0xFF;               // green 0x0000FF00
  masks_dib[48] = 0xFF;                   // blue 0x000000FF
  masks_dib[52 + 2] = 255;                // the pixel: red
  std::vector<std::uint8_t> core_dib(12 + 3 + 4, 0);
  // The 12-byte header: size, 16-bit width at 4, height at 6, planes at 8 and 24 bits at 10; its
  // 3-byte row is padded to 4.
  core_dib[0] = 12, core_dib[4] = 1, core_dib[6] = 1, core_dib[8] = 1, core_dib[10] = 24;
  core_dib[12 + 2] = 255;  // the pixel: red (B, G, R)

  for (const auto* dib : {&palette_dib, &masks_dib, &core_dib}) {
    const decode::Picture picture = decoded(bmp_file_of_dib(*dib));
    // The failure message names the header by its first byte, 40 or 12.
    ASSERT_EQ(picture.rgba.size(), 4u) << "header of " << int((*dib)[0]);
    EXPECT_EQ(picture.rgba[0], 255);
    EXPECT_EQ(picture.rgba[1], 0);
    EXPECT_EQ(picture.rgba[2], 0);
  }
  // Five bytes cannot hold any header, so no file is made.
  EXPECT_TRUE(bmp_file_of_dib(std::vector<std::uint8_t>(5, 0)).empty());
}

}  // namespace
}  // namespace cp
