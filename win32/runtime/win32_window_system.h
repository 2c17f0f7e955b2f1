#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "core/host/native.h"
#include "win32/platform/win32_ui_thread.h"

namespace cp {

// The toolkit of the Win32 front end: it makes the native windows and controls, runs the
// message loop and the nested modal loops (keyboard handling included: Tab by the dialog
// manager, Enter and Escape by the window's rules, the copy key), and is the user-interface
// thread that other threads post to. It keeps the hidden owner window: an invisible top-level
// window that owns the windows that must have no taskbar button.
class Win32WindowSystem : public WindowSystem {
 public:
  Win32WindowSystem();
  ~Win32WindowSystem() override;
  Win32WindowSystem(const Win32WindowSystem&) = delete;
  Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

  void post(std::function<void()> task) override { ui_.post(std::move(task)); }

  std::unique_ptr<NativeWindow> create_window(const ElementDecl& self, const WindowFrame& frame,
                                              NativeWindow* owner, WindowEvents& events) override;
  std::unique_ptr<NativeControl> create_control(const ElementDecl& element, NativeSurface& parent,
                                                ElementEvents& events,
                                                DecodeQueue& pipeline) override;
  std::unique_ptr<NativeSurface> create_hidden_surface() override;
  void delete_destroyed_windows() override;
  std::unique_ptr<EventLoop> make_loop() override;
  int run_main_loop() override;
  void quit(int exit_code) override { PostQuitMessage(exit_code); }
  void set_busy(bool busy) override;
  std::optional<std::size_t> choose(std::span<const MenuEntry> entries, Point at,
                                    NativeWindow& over) override;

  // Takes one message and handles it as the program's windows want: the main loop and every
  // modal loop run this. False once WM_QUIT came (it is posted again for the outer loop).
  bool handle_next_message();

  HWND hidden_owner() const { return hidden_owner_; }
  HICON application_icon() const { return icon_; }
  bool busy() const { return busy_; }
  // A native window of a dropped NativeWindow, destroyed once control is back in the loop.
  void dispose(HWND window);
  // Asked when the desktop wants to log off or shut down; false refuses.
  std::function<bool()> may_end_session = [] { return true; };

 private:
  bool handled_as_key(MSG& message);

  Win32UiThread ui_;
  HWND hidden_owner_ = nullptr;
  HICON icon_ = nullptr;
  std::vector<HWND> disposed_;
  bool busy_ = false;
};

}  // namespace cp
