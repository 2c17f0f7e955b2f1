/*
 * Tests of the Win32 window system: which frame styles each border style gives, owners and
 * modality, close and end-of-session messages that go to the host, files dropped onto a picture
 * box, and a picture box showing a still picture it is given. The two event recorders stand in for
 * the host: HeardWindow counts close requests and HeardElements keeps the last list of dropped
 * pictures. The style and owner helpers read the real window behind a NativeWindow through its
 * Win32Surface, so the checks see what Windows itself reports rather than what the runtime
 * believes.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <array>
#include <cstring>
#include <optional>

#include "core/model/properties.h"
#include "core/model/property_route.h"
#include "win32/runtime/win32_control.h"
#include "win32/runtime/win32_window.h"
#include "win32/runtime/win32_window_system.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// Only close requests are counted, so a test can see whether a WM_CLOSE reached the host; the
// other events are ignored.
struct HeardWindow : WindowEvents {
  int close_requests = 0;
  void close_requested() override { ++close_requests; }
  void enter_pressed() override {}
  void copy_pressed() override {}
  void menu(Point) override {}
};

// Each pictures event replaces the previous list rather than adding to it, so `dropped` holds the
// last drop only.
struct HeardElements : ElementEvents {
  std::vector<PictureSource> dropped;
  void fire(ElementNumber, int) override {}
  void pictures(ElementNumber, std::vector<PictureSource> sources) override { dropped = sources; }
  void menu(ElementNumber, Point) override {}
};

// Every test window gets element number 1 and the same place; only its properties differ from case
// to case.
ElementDecl window_element(std::vector<std::pair<int, Value>> properties) {
  return {.kind = Kind::Window,
          .number = 1,
          .place = {50, 50, 300, 200},
          .properties = std::move(properties)};
}

// The dynamic_cast to a reference throws std::bad_cast when the window is not a Win32Surface, so
// the test fails loudly instead of reading a wrong handle.
LONG_PTR style_of(const NativeWindow& window) {
  return GetWindowLongPtrW(dynamic_cast<const Win32Surface&>(window).surface_window(), GWL_STYLE);
}
LONG_PTR ex_style_of(const NativeWindow& window) {
  return GetWindowLongPtrW(dynamic_cast<const Win32Surface&>(window).surface_window(), GWL_EXSTYLE);
}
HWND owner_of(const NativeWindow& window) {
  return GetWindow(dynamic_cast<const Win32Surface&>(window).surface_window(), GW_OWNER);
}

// Bits that must all be present and bits that must all be absent, kept apart for the style and the
// extended style, so each case can allow any other bits.
struct FrameCase {
  int border_style;
  LONG_PTR style_set, style_clear;
  LONG_PTR ex_set, ex_clear;
};

// The border styles' frames: a caption with a dialog frame, resizable for 1, 3 and 5, a tool
// window for 3 and 4, a sunken client edge for 5 and 6, nothing for 0.
TEST(Win32Windows, TheFrameFollowsTheBorderStyle) {
  // For example, border style 2 must have a caption, a system menu and a minimize box, and must
  // have neither a sizing frame nor a maximize box.
  const FrameCase cases[] = {
      {0, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOOLWINDOW},
      {1, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0, 0, WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE},
      {2, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME | WS_MAXIMIZEBOX, 0,
       WS_EX_TOOLWINDOW},
      {3, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOOLWINDOW, WS_EX_CLIENTEDGE},
      {4, WS_CAPTION, WS_THICKFRAME | WS_POPUP, WS_EX_TOOLWINDOW, WS_EX_CLIENTEDGE},
      {5, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_CLIENTEDGE, WS_EX_TOOLWINDOW},
      {6, WS_CAPTION, WS_THICKFRAME, WS_EX_CLIENTEDGE, WS_EX_TOOLWINDOW},
  };
  Win32WindowSystem system;
  HeardWindow events;
  for (const auto& c : cases) {
    const ElementDecl self = window_element({{prop::window::kBorderStyle, c.border_style}});
    const PropertyStore values(Kind::Window, self.properties);
    // Each case builds a new window from the frame that window_frame derives from the properties.
    const auto window = system.create_window(self, window_frame(values), nullptr, events);
    // Masking with style_set and comparing to style_set holds only when every required bit is on;
    // masking with style_clear must give zero when none of the forbidden bits is on.
    EXPECT_EQ(style_of(*window) & c.style_set, c.style_set) << "border style " << c.border_style;
    EXPECT_EQ(style_of(*window) & c.style_clear, 0) << "border style " << c.border_style;
    EXPECT_EQ(ex_style_of(*window) & c.ex_set, c.ex_set) << "border style " << c.border_style;
    EXPECT_EQ(ex_style_of(*window) & c.ex_clear, 0) << "border style " << c.border_style;
  }
}

// An owned window is a popup of its owner; a window kept off the taskbar, and a modal one, is
// owned by the hidden owner window; a modal window disables the others until it ends.
TEST(Win32Windows, OwnersAndModality) {
  Win32WindowSystem system;
  HeardWindow events;
  const ElementDecl plain = window_element({});
  const PropertyStore values(Kind::Window, plain.properties);
  const auto preview = system.create_window(plain, window_frame(values), nullptr, events);
  // Passing `preview` as the owner is what should make `panel` an owned popup.
  const auto panel = system.create_window(plain, window_frame(values), preview.get(), events);
  EXPECT_EQ(owner_of(*panel), dynamic_cast<Win32Surface&>(*preview).surface_window());
  EXPECT_TRUE(style_of(*panel) & WS_POPUP);
  // A window created with no owner and the taskbar left on stays unowned.
  EXPECT_EQ(owner_of(*preview), nullptr);

  const ElementDecl off_taskbar = window_element({{prop::window::kInTaskbar, 0}});
  const auto hidden_owned = system.create_window(
      off_taskbar, window_frame(PropertyStore(Kind::Window, off_taskbar.properties)), nullptr,
      events);
  EXPECT_EQ(owner_of(*hidden_owned), system.hidden_owner());
  // Being owned by the hidden owner does not make a window a popup; that comes only with a real
  // owner.
  EXPECT_FALSE(style_of(*hidden_owned) & WS_POPUP);

  const auto support = system.create_window(plain, window_frame(values), nullptr, events);
  // Disabled before the modal loop starts, so the last check can tell restoring the earlier state
  // apart from enabling every window.
  hidden_owned->set_enabled(false);
  NativeWindow* const others[] = {preview.get(), hidden_owned.get()};
  // `others` lists the windows that begin_modal disables.
  support->begin_modal(others);
  EXPECT_EQ(owner_of(*support), system.hidden_owner());
  EXPECT_FALSE(preview->enabled());
  support->end_modal();
  EXPECT_TRUE(preview->enabled());
  EXPECT_FALSE(hidden_owned->enabled());  // as it was before
}

// The close button, Alt+F4 and the system menu ask the host, which decides; log-off and
// shut-down are answered by the host too.
TEST(Win32Windows, CloseRequestsAndTheEndOfTheSessionGoToTheHost) {
  Win32WindowSystem system;
  HeardWindow events;
  const ElementDecl plain = window_element({});
  const auto window =
      system.create_window(plain, window_frame(PropertyStore(Kind::Window, {})), nullptr, events);
  HWND hwnd = dynamic_cast<Win32Surface&>(*window).surface_window();
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(events.close_requests, 1);
  // WM_CLOSE only reports the request; the window stays alive until the host decides.
  EXPECT_TRUE(IsWindow(hwnd));
  bool may_end = false;
  // The callback reads `may_end` by reference, so changing the local changes the answer to the
  // next query.
  system.may_end_session = [&] { return may_end; };
  // FALSE refuses the end of the session while the host says no.
  EXPECT_EQ(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0), FALSE);
  may_end = true;
  EXPECT_EQ(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0), TRUE);
}

// Files dropped from Explorer onto a control that takes pictures come to the host by name.
TEST(Win32Controls, FilesDroppedOnAControlThatTakesPicturesComeByName) {
  Win32WindowSystem system;
  const auto surface = system.create_hidden_surface();
  HeardElements events;
  DecodeQueue queue(system);
  ElementDecl slot{.kind = Kind::PictureBox, .number = 7, .place = {0, 0, 67, 67}};
  // A handler marks the slot as one that takes pictures; its empty body is enough because the
  // dropped names are checked through `events`.
  slot.takes_pictures = [](Host&, ElementNumber, std::vector<PictureSource>) {};
  const auto control = system.create_control(slot, *surface, events, queue);
  // A DROPFILES list ends each name with a zero and the whole list with one more zero, so two are
  // appended; size() counts both.
  const std::wstring names = std::wstring(L"C:\\图片\\猫.jpg") + L'\0' + L'\0';
  // Two bytes for each wchar_t; GMEM_ZEROINIT leaves the header's other fields (point and
  // non-client flag) at zero.
  HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size() * 2);
  auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
  // pFiles is the offset from the start of the header to the first name, which follows the header
  // right away.
  header->pFiles = sizeof(DROPFILES);
  // fWide marks the names as UTF-16, which the copy below writes.
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<std::uint8_t*>(header) + sizeof(DROPFILES), names.data(),
              names.size() * 2);
  GlobalUnlock(drop);
  HWND hwnd = dynamic_cast<Win32Surface&>(*control).surface_window();
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  // WM_DROPFILES carries the HDROP in wParam, which is how Explorer delivers a drop.
  SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  ASSERT_EQ(events.dropped.size(), 1u);
  EXPECT_EQ(events.dropped[0].file_name, "C:\\图片\\猫.jpg");
}

// A moment of an animation drawn into a file: the box shows the still picture it is given
// instead of its own, and its own again once given nothing.
TEST(Win32Controls, APictureBoxRendersTheStillPictureItIsGivenInsteadOfItsOwn) {
  Win32WindowSystem system;
  const auto surface = system.create_hidden_surface();
  HeardElements events;
  DecodeQueue queue(system);
  // A 6 by 6 box is given a 4 by 4 picture, so the width check below tells the box's size apart
  // from the picture's size.
  const ElementDecl slot{.kind = Kind::PictureBox, .number = 7, .place = {0, 0, 6, 6}};
  const auto control = system.create_control(slot, *surface, events, queue);
  decode::Picture red{.width = 4, .height = 4};
  // Sixteen pixels of opaque red, four bytes each, in RGBA order.
  for (int i = 0; i < 16; ++i) red.rgba.insert(red.rgba.end(), {255, 0, 0, 255});
  // The top-left pixel, as R, G, B.
  const auto corner = [&] {
    const Rendering drawn = control->render(1.0);
    EXPECT_TRUE(static_cast<bool>(drawn));
    // An empty rendering gives zeros after the failed expectation, so the comparisons below still
    // run without reading past the end.
    if (!drawn) return std::array<std::uint8_t, 3>{};
    // The rendering has the box's width of 6, not the picture's 4.
    EXPECT_EQ(drawn->width, 6);
    return std::array<std::uint8_t, 3>{drawn->rgba[0], drawn->rgba[1], drawn->rgba[2]};
  };
  // The box's own corner, taken before any still picture is given, to compare with after it is
  // taken away.
  const std::array<std::uint8_t, 3> own = corner();
  control->show_still(&red);
  EXPECT_EQ(corner(), (std::array<std::uint8_t, 3>{255, 0, 0}));
  control->show_still(nullptr);
  EXPECT_EQ(corner(), own);
  // Without this check the test could pass even if the box's own drawing were already red in that
  // corner.
  EXPECT_NE(own, (std::array<std::uint8_t, 3>{255, 0, 0}));
}

}  // namespace
}  // namespace cp
