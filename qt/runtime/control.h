#pragma once

#include <QObject>
#include <QWidget>

#include "core/host/native.h"

namespace cp {

// What a Qt window or control offers to controls made on it: the widget they are children of.
class QtSurface {
 public:
  virtual ~QtSurface() = default;
  virtual QWidget* surface() = 0;
};

// A declared control as a Qt widget, which the widget tree owns. Its connections to the host
// go through the control's own receiver, so that they end with the control: a widget whose
// deletion is deferred may outlive it and still send signals.
class QtControl : public NativeControl, public QtSurface {
 public:
  explicit QtControl(QWidget* widget) : widget_(widget) {}

  QWidget* widget() const { return widget_; }
  QWidget* surface() override { return widget_; }
  QObject* receiver() { return &receiver_; }

  Place place() const override;
  void set_place(const Place& place) override;
  bool visible() const override { return widget_->isVisible(); }
  void set_visible(bool visible) override { widget_->setVisible(visible); }
  bool enabled() const override { return widget_->isEnabled(); }
  void set_enabled(bool enabled) override { widget_->setEnabled(enabled); }
  bool has_focus() const override { return widget_->hasFocus(); }
  Rendering render(double scale) override;

 private:
  QWidget* widget_;
  QObject receiver_;
};

}  // namespace cp
