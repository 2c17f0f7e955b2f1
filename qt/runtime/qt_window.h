#pragma once

#include <QPointer>

#include <functional>

#include "core/host/native.h"
#include "qt/runtime/control.h"
#include "qt/runtime/declared_window.h"

namespace cp {

// A declared window as a Qt top-level widget. Dropping it hides the widget at once and has it
// deleted once control is back in the event loop, by `dispose`; from then on the widget reports
// nothing.
class QtWindow : public NativeWindow, public QtSurface {
 public:
  QtWindow(DeclaredWindow* widget, WindowEvents& events, bool has_menu,
           std::function<void(DeclaredWindow*)> dispose);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  DeclaredWindow* widget() const { return widget_; }
  QWidget* surface() override { return widget_; }

  void set_title(const std::string& title) override;
  void set_background(std::int32_t colour) override;
  // The layer is fixed with the frame, where an owned window also takes its owner's.
  void set_always_on_top(bool) override {}
  void set_movable(bool) override {}  // an X window manager moves every framed window
  void set_escape_closes(bool closes) override { widget_->set_escape_closes(closes); }
  Place outer() const override;
  void set_outer(const Place& outer) override;
  bool visible() const override { return widget_->isVisible(); }
  bool enabled() const override { return widget_->isEnabled(); }
  void set_enabled(bool enabled) override { widget_->setEnabled(enabled); }
  void show() override;
  void focus_next() override { widget_->focus_next(); }
  // Qt holds the other windows' input itself for an application-modal window.
  void begin_modal(std::span<NativeWindow* const>) override;
  void end_modal() override {}  // the window goes right after

 private:
  DeclaredWindow* widget_;
  QObject receiver_;  // the connections of the window's own context menu end with it
  std::function<void(DeclaredWindow*)> dispose_;
};

}  // namespace cp
