#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/control.h"
#include "app/model/declaration.h"
#include "app/platform.h"

class QEventLoop;

namespace cp {

class DeclaredWindow;

// The running program: the loaded windows built from their declarations, the property
// accesses and commands that handlers use, and the life of the process. Everything runs on
// the user-interface thread.
class Program {
 public:
  Program(Platform& platform, std::span<const WindowDecl> declarations);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Loads the startup window and runs the main loop until the program ends; the exit code.
  int run(WindowNumber startup_window);

  // Commands for handlers. Windows and controls are addressed by number only.
  bool load_window(WindowNumber window, WindowNumber owner = 0, bool modal = false);
  void move_window(WindowNumber window, std::optional<int> left, std::optional<int> top = {},
                   std::optional<int> width = {}, std::optional<int> height = {});
  void destroy_window(WindowNumber window);
  Value read_property(WindowNumber window, ElementNumber element, int property);
  void write_property(WindowNumber window, ElementNumber element, int property, Value value);
  QWidget* widget(WindowNumber window, ElementNumber element);
  int screen_width() { return platform_.screen_width(); }
  int screen_height() { return platform_.screen_height(); }
  Platform& platform() { return platform_; }

  // Ends the program at once: no event fires afterwards.
  void end_program(int exit_code);
  // The fatal-error box, then the end with exit code -1.
  void fatal(std::string_view message);

  // Asked of every window when the desktop wants to log off or shut down; false refuses.
  bool may_end_session();

  bool is_loaded(WindowNumber window) const { return windows_.contains(window); }
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }

  // What ending the program does to the process; tests replace it.
  void set_end_handler(std::function<void(int)> end) { end_ = std::move(end); }

 private:
  struct LiveElement {
    const ElementDecl* decl = nullptr;
    std::map<int, Value> values;
    Control* control = nullptr;  // owned by the window's widget tree
  };
  struct LiveWindow {
    const WindowDecl* decl = nullptr;
    DeclaredWindow* window = nullptr;
    WindowNumber owner = 0;
    bool modal = false;
    bool building = false;  // its elements are being made: no event fires yet
    bool destroy_pending = false;
    QEventLoop* modal_loop = nullptr;
    std::map<ElementNumber, LiveElement> elements;
  };

  const WindowDecl* declaration(WindowNumber window) const;
  LiveWindow* live(WindowNumber window);
  LiveElement* live_element(WindowNumber window, ElementNumber element);
  void create_window(LiveWindow& live, QWidget* owner_widget);
  void create_controls(LiveWindow& live);
  void fire(WindowNumber window, ElementNumber element, int event);
  std::optional<bool> fire_with_result(WindowNumber window, ElementNumber element, int event);
  void run_modal_loop(LiveWindow& live);
  void request_close(WindowNumber window);
  void enter_pressed(WindowNumber window);
  void carry_out_destroy(WindowNumber window);
  Value read_common(const LiveWindow& live, const LiveElement& element, int property);
  void write_common(LiveWindow& live, LiveElement& element, int property, const Value& value);

  Platform& platform_;
  std::span<const WindowDecl> declarations_;
  std::map<WindowNumber, LiveWindow> windows_;
  std::function<void(int)> end_;
  bool loop_started_ = false;
  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace cp
