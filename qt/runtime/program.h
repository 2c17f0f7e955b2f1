#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/declaration.h"
#include "core/model/host.h"
#include "core/pipeline/decode_queue.h"
#include "qt/preview/qt_ui_thread.h"
#include "qt/runtime/element_tree.h"

class QEventLoop;
class QObject;

namespace cp {

class DeclaredWindow;

// The window host: the loaded windows built from their declarations, the operations that
// handlers use, and the life of the process. Everything runs on the user-interface thread.
class Program : public Host {
 public:
  Program(Platform& platform, std::span<const WindowDecl> declarations);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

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
  void load_picture(PictureSource source, std::function<void(LoadedPicture)> done) override;
  void end_program(int exit_code) override;
  Platform& platform() override { return platform_; }

  // The element's widget, for the tests that press its keys.
  QWidget* widget(WindowNumber window, ElementNumber element);

  // The fatal-error box, then the end with exit code -1.
  void fatal(std::string_view message);

  // Asked of every window when the desktop wants to log off or shut down; false refuses.
  bool may_end_session();

  bool is_loaded(WindowNumber window) const { return windows_.contains(window); }
  bool decoding() const { return loads_ > 0; }
  // The one worker that reads, decodes and prepares pictures, for every window.
  DecodeQueue& decode_queue() { return pipeline_; }
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }

  // What ending the program does to the process; tests replace it.
  void set_end_handler(std::function<void(int)> end) { end_ = std::move(end); }

 private:
  struct LiveWindow {
    const WindowDecl* decl = nullptr;
    DeclaredWindow* window = nullptr;
    WindowNumber owner = 0;
    bool building = false;  // its elements are being made: no event fires yet
    bool destroy_pending = false;
    QEventLoop* modal_loop = nullptr;
    std::unique_ptr<ElementTree> elements;
  };

  const WindowDecl* declaration(WindowNumber window) const;
  LiveWindow* live(WindowNumber window);
  LiveElement* live_element(WindowNumber window, ElementNumber element);
  void create_window(LiveWindow& live, QWidget* owner_widget);
  ElementTree::Wiring wiring(WindowNumber window);
  void add_window_extras(WindowNumber window, DeclaredWindow& widget, const ElementDecl& self);
  void fire(WindowNumber window, ElementNumber element, int event);
  void fire_pictures(WindowNumber window, ElementNumber element,
                     std::vector<PictureSource> sources);
  void show_menu(WindowNumber window, ElementNumber element, QPoint at);
  std::optional<bool> fire_with_result(WindowNumber window, ElementNumber element, int event);
  void run_modal_loop(LiveWindow& live);
  void request_close(WindowNumber window);
  void enter_pressed(WindowNumber window);
  void carry_out_destroy(WindowNumber window);
  Value read_common(const LiveWindow& live, const LiveElement& element, int property);
  void write_common(LiveWindow& live, LiveElement& element, int property, const Value& value);
  void busy(int change);

  Platform& platform_;
  std::span<const WindowDecl> declarations_;
  QtUiThread ui_thread_;  // before the queue, which reports to it until it has gone
  DecodeQueue pipeline_{ui_thread_};
  std::map<WindowNumber, LiveWindow> windows_;
  std::vector<QPointer<QWidget>> destroyed_;  // windows whose deletion is deferred
  std::function<void(int)> end_;
  int loads_ = 0;  // pictures being read and decoded
  int busy_count_ = 0;
  bool loop_started_ = false;
  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace cp
