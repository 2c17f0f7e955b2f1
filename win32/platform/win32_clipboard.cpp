#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <optional>

#include "core/picture/png_encoder.h"
#include "win32/platform/dib.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// The format under which browsers and image programs put PNG data on the clipboard.
UINT png_format() { return RegisterClipboardFormatW(L"PNG"); }

// The clipboard, open while this lives. Another program may hold it for a moment: a few tries.
class ClipboardOpen {
 public:
  ClipboardOpen() {
    for (int attempt = 0; attempt < 5 && !open_; ++attempt) {
      if (attempt > 0) Sleep(10);
      open_ = ::OpenClipboard(nullptr);
    }
  }
  ~ClipboardOpen() {
    if (open_) CloseClipboard();
  }
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// Hands a copy of the bytes to the open clipboard in the format; the clipboard owns it then.
bool put(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return false;
  void* into = GlobalLock(block);
  if (!into) return GlobalFree(block), false;
  std::memcpy(into, bytes, size);
  GlobalUnlock(block);
  if (!SetClipboardData(format, block)) return GlobalFree(block), false;
  return true;
}

// The text in the system's ANSI code page, for programs that read CF_TEXT only.
std::string ansi_text(const std::wstring& wide) {
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(std::max(size, 1)), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), size, nullptr, nullptr);
  return ansi;  // with its terminating zero
}

// The bytes of the open clipboard's data in the format, if it has any.
std::optional<std::vector<std::uint8_t>> data_in(UINT format) {
  HANDLE handle = GetClipboardData(format);
  if (!handle) return std::nullopt;
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(handle));
  if (!bytes) return std::nullopt;
  std::vector<std::uint8_t> copy(bytes, bytes + GlobalSize(handle));
  GlobalUnlock(handle);
  return copy;
}

std::vector<PictureSource> dropped_files(HDROP drop) {
  std::vector<PictureSource> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    if (!name.empty()) files.push_back({.file_name = to_utf8(name)});
  }
  return files;
}

}  // namespace

bool Win32Platform::set_clipboard_text(std::string_view text) {
  const ClipboardOpen clipboard;
  if (!clipboard || !EmptyClipboard()) return false;
  const std::wstring wide = to_wide(text);
  const std::string ansi = ansi_text(wide);
  return put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) &&
         put(CF_TEXT, ansi.data(), ansi.size());
}

// As a bitmap for every program (CF_DIB, from which Windows makes the other bitmap formats) and
// as PNG for those that prefer it.
bool Win32Platform::set_clipboard_picture(const decode::Picture& picture) {
  if (picture.rgba.empty()) return false;
  const std::vector<std::uint8_t> dib = dib_of(picture);
  const std::vector<std::uint8_t> png = encode_png_rgb(picture);
  const ClipboardOpen clipboard;
  if (!clipboard || !EmptyClipboard()) return false;
  if (!put(CF_DIB, dib.data(), dib.size())) return false;
  if (!png.empty()) put(png_format(), png.data(), png.size());
  return true;
}

bool Win32Platform::clipboard_has_pictures() {
  return IsClipboardFormatAvailable(CF_HDROP) || IsClipboardFormatAvailable(png_format()) ||
         IsClipboardFormatAvailable(CF_DIB);
}

// Files first, then PNG data (which keeps transparency), then the bitmap.
std::vector<PictureSource> Win32Platform::clipboard_pictures() {
  const ClipboardOpen clipboard;
  if (!clipboard) return {};
  if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) {
    if (auto files = dropped_files(drop); !files.empty()) return files;
  }
  if (auto png = data_in(png_format()); png && !png->empty()) return {{.bytes = std::move(*png)}};
  if (auto dib = data_in(CF_DIB)) {
    if (auto file = bmp_file_of_dib(*dib); !file.empty()) return {{.bytes = std::move(file)}};
  }
  return {};
}

}  // namespace cp
