#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

#include "core/host/native.h"
#include "qt/runtime/declared_window.h"

namespace cp {

// The window system on Qt Widgets: declared windows as top-level widgets, controls as their
// children, the event loops of QApplication, the busy cursor and popup menus; the user-interface
// thread is the thread that runs the event loop.
class QtWindowSystem : public WindowSystem {
 public:
  QtWindowSystem() = default;
  ~QtWindowSystem() override;  // deletes the windows that still wait for deletion
  QtWindowSystem(const QtWindowSystem&) = delete;
  QtWindowSystem& operator=(const QtWindowSystem&) = delete;

  void post(std::function<void()> task) override;
  std::unique_ptr<NativeWindow> create_window(const ElementDecl& self, const WindowFrame& frame,
                                              NativeWindow* owner, WindowEvents& events) override;
  std::unique_ptr<NativeControl> create_control(const ElementDecl& element, NativeSurface& parent,
                                                ElementEvents& events,
                                                DecodeQueue& pipeline) override;
  std::unique_ptr<NativeSurface> create_hidden_surface() override;
  void delete_destroyed_windows() override;
  std::unique_ptr<EventLoop> make_loop() override;
  int run_main_loop() override;
  void quit(int exit_code) override;
  void set_busy(bool busy) override;
  std::optional<std::size_t> choose(std::span<const MenuEntry> entries, Point at,
                                    NativeWindow& over) override;

 private:
  QObject receiver_;                         // what is posted runs as long as the system is there
  std::vector<QPointer<QWidget>> disposed_;  // windows whose deletion is deferred
};

}  // namespace cp
