/*
 * Implements the Win32 window system. It creates top-level windows and controls and keeps one
 * hidden tool window that owns the windows without a taskbar button and wakes nested loops. It
 * defers destroying dropped windows to a posted task. Both the main loop and each nested
 * Win32EventLoop send every message through handled_as_key before translating and dispatching it.
 * That gives each top-level window its Escape, Enter, Ctrl+C and dialog navigation. It also sets
 * the busy cursor and shows popup menus that return the index of the chosen entry.
 */
#include "win32/runtime/win32_window_system.h"

#include "win32/platform/window_class.h"
#include "win32/runtime/control_factory.h"
#include "win32/runtime/win32_window.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

constexpr wchar_t kHiddenClassName[] = L"CaptchaPrankHiddenOwner";
constexpr int kApplicationIcon = 1;  // the resource number in app/captcha-prank.rc

HWND surface_of(NativeSurface& surface) {
  // A reference dynamic_cast throws std::bad_cast if the surface was not made by this window
  // system.
  return dynamic_cast<Win32Surface&>(surface).surface_window();
}

// A top-level window that is never shown: the hidden owner, and the surface of a composition.
HWND make_hidden_window(DWORD ex_style) {
  // DefWindowProcW as the procedure gives these windows no handling of their own.
  register_window_class({.name = kHiddenClassName, .procedure = DefWindowProcW});
  return CreateWindowExW(ex_style, kHiddenClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

class HiddenSurface : public NativeSurface, public Win32Surface {
 public:
  // Made without WS_EX_TOOLWINDOW, unlike the hidden owner.
  HiddenSurface() : window_(make_hidden_window(0)) {}
  ~HiddenSurface() override { DestroyWindow(window_); }
  HiddenSurface(const HiddenSurface&) = delete;
  HiddenSurface& operator=(const HiddenSurface&) = delete;
  HWND surface_window() const override { return window_; }

 private:
  HWND window_;
};

class Win32EventLoop : public EventLoop {
 public:
  Win32EventLoop(Win32WindowSystem& system, HWND waker) : system_(system), waker_(waker) {}
  void run() override {
    // Ends when quit() has set the flag, or when handle_next_message has met WM_QUIT; the flag is
    // checked after each message.
    while (!quit_ && system_.handle_next_message()) {
    }
  }
  void quit() override {
    quit_ = true;
    PostMessageW(waker_, WM_NULL, 0, 0);  // GetMessage returns, and the loop sees the flag
  }

 private:
  Win32WindowSystem& system_;
  HWND waker_;
  bool quit_ = false;
};

// The high-order bit of GetKeyState is set while the key is down.
bool pressed(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Whether the focused control takes the key itself (a multi-line edit field takes Enter).
bool control_takes(const MSG& message) {
  const LRESULT code =
      SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  // Either flag means the control wants this key, so the window leaves it alone.
  return (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
}

// Whether the focused control has selected text that the copy key copies.
bool has_selection(HWND control) {
  // A longer class name is cut to 15 characters and cannot compare equal to "Edit".
  wchar_t class_name[16] = {};
  GetClassNameW(control, class_name, 16);
  if (lstrcmpiW(class_name, L"Edit") != 0) return false;
  DWORD start = 0, end = 0;
  SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Equal start and end means only a caret, with nothing selected.
  return start != end;
}

}  // namespace

Win32WindowSystem::Win32WindowSystem()
    : hidden_owner_(make_hidden_window(WS_EX_TOOLWINDOW)),
      icon_(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIcon))) {}

Win32WindowSystem::~Win32WindowSystem() {
  // Pending windows are destroyed before the hidden owner, which may own some of them.
  delete_destroyed_windows();
  DestroyWindow(hidden_owner_);
}

std::unique_ptr<NativeWindow> Win32WindowSystem::create_window(const ElementDecl& self,
                                                               const WindowFrame& frame,
                                                               NativeWindow* owner,
                                                               WindowEvents& events) {
  // The static_cast assumes every NativeWindow passed here was made by create_window.
  HWND owner_window = owner ? static_cast<Win32Window*>(owner)->surface_window() : nullptr;
  return std::make_unique<Win32Window>(self, frame, owner_window, *this, events);
}

std::unique_ptr<NativeControl> Win32WindowSystem::create_control(const ElementDecl& element,
                                                                 NativeSurface& parent,
                                                                 ElementEvents& events,
                                                                 DecodeQueue& pipeline) {
  return create_win32_control(element, surface_of(parent), events, pipeline);
}

std::unique_ptr<NativeSurface> Win32WindowSystem::create_hidden_surface() {
  return std::make_unique<HiddenSurface>();
}

void Win32WindowSystem::dispose(HWND window) {
  // Destruction is queued and done by a posted task, so a window dropped while one of its own
  // messages is handled is not destroyed under that handler. Disposals made before the task runs
  // share one batch, and later tasks find the list empty.
  disposed_.push_back(window);
  post([this] { delete_destroyed_windows(); });
}

void Win32WindowSystem::delete_destroyed_windows() {
  // Emptying disposed_ first keeps disposals made during DestroyWindow for a later pass instead of
  // changing the list being walked.
  const std::vector<HWND> windows = std::exchange(disposed_, {});
  for (HWND window : windows) {
    // IsWindow skips handles that were already destroyed, for example along with their owner.
    if (IsWindow(window)) DestroyWindow(window);
  }
}

std::unique_ptr<EventLoop> Win32WindowSystem::make_loop() {
  return std::make_unique<Win32EventLoop>(*this, hidden_owner_);
}

int Win32WindowSystem::run_main_loop() {
  MSG message{};
  // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!handled_as_key(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // After WM_QUIT, wParam holds the exit code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

bool Win32WindowSystem::handle_next_message() {
  MSG message{};
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
    // The nested loop has consumed the WM_QUIT, so it is posted again with the same code.
    PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside this one
    return false;
  }
  if (!handled_as_key(message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

// The keys that a window handles before its focused control: Escape and Enter by the window's
// rules (in the host), the copy key where no text is selected, and Tab, Shift+Tab and the
// mnemonics by the dialog manager, which then dispatches the message itself.
bool Win32WindowSystem::handled_as_key(MSG& message) {
  // GA_ROOT maps a key aimed at any control to its top-level window. A message with no window, or
  // aimed at a window not made here, goes through untouched.
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  Win32Window* window = Win32Window::of(root);
  if (!window) return false;
  if (message.message == WM_KEYDOWN) {
    const bool modifiers = pressed(VK_SHIFT) || pressed(VK_CONTROL) || pressed(VK_MENU);
    // Escape with a modifier is not taken here and goes on to the dialog manager.
    if (message.wParam == VK_ESCAPE && !modifiers && !control_takes(message)) {
      if (window->escape_closes()) window->events().close_requested();
      // Escape is consumed even when the window does not close on it.
      return true;
    }
    // Unlike Escape, Enter is taken whatever modifiers are held.
    if (message.wParam == VK_RETURN && !control_takes(message)) {
      window->events().enter_pressed();
      return true;
    }
    // With text selected in an edit field, Ctrl+C falls through to the control's own copy.
    if (message.wParam == 'C' && pressed(VK_CONTROL) && !has_selection(message.hwnd)) {
      window->events().copy_pressed();
      return true;
    }
  }
  // When IsDialogMessageW returns true it has already dispatched the message, so the caller must
  // not dispatch it again.
  return IsDialogMessageW(root, &message) != FALSE;
}

void Win32WindowSystem::set_busy(bool busy) {
  busy_ = busy;
  POINT at{};
  GetCursorPos(&at);
  HWND under = WindowFromPoint(at);
  if (under && Win32Window::of(GetAncestor(under, GA_ROOT))) {
    // The cursor is set only over one of this program's windows; the window's WM_SETCURSOR keeps
    // the busy cursor there afterwards.
    SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
  }
}

std::optional<std::size_t> Win32WindowSystem::choose(std::span<const MenuEntry> entries, Point at,
                                                     NativeWindow& over) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::wstring text = to_wide(entries[i].text);
    // Command ids are the index plus one, because TrackPopupMenuEx returns 0 when nothing is
    // chosen. The third entry gets id 3 and comes back as index 2.
    AppendMenuW(menu, MF_STRING | (entries[i].enabled ? 0 : MF_GRAYED), i + 1, text.c_str());
  }
  HWND owner = static_cast<Win32Window&>(over).surface_window();
  // Making the owner the foreground window lets the menu close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  const auto chosen = static_cast<UINT_PTR>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
  DestroyMenu(menu);
  if (chosen == 0) return std::nullopt;
  return chosen - 1;
}

}  // namespace cp
