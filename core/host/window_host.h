#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/host/element_set.h"
#include "core/host/native.h"
#include "core/model/declaration.h"
#include "core/model/host.h"
#include "core/pipeline/decode_queue.h"

namespace cp {

// The window host: the loaded windows built from their declarations, the operations that
// handlers use, and the life of the process, the same for every front end. The toolkit is
// reached through the window system alone. Everything runs on the user-interface thread.
class WindowHost : public Host {
 public:
  WindowHost(WindowSystem& system, Platform& platform, std::span<const WindowDecl> declarations);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Loads the startup window and runs the main loop until the program ends; the exit code.
  int run(WindowNumber startup_window);

  bool load_window(WindowNumber window, WindowNumber owner = 0, bool modal = false) override;
  void move_window(WindowNumber window, std::optional<int> left, std::optional<int> top = {},
                   std::optional<int> width = {}, std::optional<int> height = {}) override;
  void destroy_window(WindowNumber window) override;
  Value read_property(WindowNumber window, ElementNumber element, int property) override;
  void write_property(WindowNumber window, ElementNumber element, int property,
                      Value value) override;
  Value declared_property(WindowNumber window, ElementNumber element, int property) override;
  std::optional<decode::Picture> render(WindowNumber window, ElementNumber element) override;
  void load_picture(WindowNumber window, ElementNumber box, PictureSource source,
                    std::function<void(LoadedPicture)> done) override;
  void render_animation(WindowNumber window, ElementNumber element,
                        std::function<void(EncodedAnimation)> done) override;
  void end_program(int exit_code) override;
  Platform& platform() override { return platform_; }

  // The fatal-error box, then the end with exit code -1.
  void fatal(std::string_view message);

  // Asked of every window when the desktop wants to log off or shut down; false refuses.
  bool may_end_session();

  bool is_loaded(WindowNumber window) const { return windows_.contains(window); }
  bool decoding() const { return loads_ > 0; }
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }
  // The one worker that reads, decodes and prepares pictures, for every window.
  DecodeQueue& decode_queue() { return pipeline_; }

  // What ending the program does to the process; tests replace it.
  void set_end_handler(std::function<void(int)> end) { end_ = std::move(end); }

 protected:
  // A loaded window, and the control of one of its elements (nothing for a common dialog).
  // The window's own element number names the window.
  NativeWindow* window(WindowNumber window, ElementNumber element);
  NativeControl* control(WindowNumber window, ElementNumber element);

 private:
  class Window;
  struct LiveWindow;
  struct AnimationJob;

  const WindowDecl* declaration(WindowNumber window) const;
  LiveWindow* live(WindowNumber window);
  LiveElement* live_element(WindowNumber window, ElementNumber element);
  void create_window(WindowNumber number, LiveWindow& window, NativeWindow* owner);
  void fire(WindowNumber window, ElementNumber element, int event);
  std::optional<bool> fire_with_result(WindowNumber window, ElementNumber element, int event);
  void fire_pictures(WindowNumber window, ElementNumber element,
                     std::vector<PictureSource> sources);
  void show_menu(WindowNumber window, ElementNumber element, Point at);
  void run_modal_loop(LiveWindow& window);
  void end_modality(LiveWindow& window);
  void request_close(WindowNumber window);
  void enter_pressed(WindowNumber window);
  void carry_out_destroy(WindowNumber window);
  Value read_common(LiveWindow& window, int property);
  void write_common(LiveWindow& window, LiveElement* element, int property, const Value& value);
  void busy(int change);
  void step_animation(AnimationJob& job);
  // `task` on the user-interface thread later, unless the host is gone by then.
  void later(std::function<void()> task);

  WindowSystem& system_;
  Platform& platform_;
  std::span<const WindowDecl> declarations_;
  DecodeQueue pipeline_;  // before the windows, whose picture boxes use it
  std::map<WindowNumber, std::unique_ptr<LiveWindow>> windows_;
  std::list<std::unique_ptr<AnimationJob>> animations_;  // being rendered and encoded
  std::function<void(int)> end_;
  int loads_ = 0;  // pictures being read and decoded
  // The newest load of each picture box: only its result goes to the box.
  std::map<std::pair<WindowNumber, ElementNumber>, std::uint64_t> newest_load_;
  std::uint64_t load_count_ = 0;
  int busy_count_ = 0;
  bool loop_started_ = false;
  bool ended_ = false;
  int exit_code_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for what is posted
};

}  // namespace cp
