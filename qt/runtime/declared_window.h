#pragma once

#include <QMargins>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "core/model/control_views.h"

namespace cp {

// A top-level window built from a declaration. Its place and size are those of its outer
// frame, as the desktop's window manager draws it.
class DeclaredWindow : public QWidget {
 public:
  // The window flags follow the frame; an owner makes it a window that stays above its owner
  // and goes away with it.
  DeclaredWindow(QWidget* owner, const WindowFrame& frame);

  void set_background(const QColor& colour);
  void set_escape_closes(bool closes) { esc_closes_ = closes; }

  // Every close request (close button, Alt+F4, the window menu, Esc) goes here instead of
  // closing the window.
  std::function<void()> on_close_request;
  std::function<void()> on_enter;
  std::function<void()> on_copy;  // the copy key where no control took it

  QRect outer_geometry() const { return frameGeometry(); }
  void focus_next() { focusNextChild(); }
  void set_outer_geometry(const QRect& outer);

  // An owned window shown while its owner is still hidden appears on the screen only once the
  // owner does, so that the window manager knows the owner when it takes the owned window in.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QMargins frame_margins() const;
  void fit_to_frame();
  void settle();
  void appear_after_owner();

  static constexpr int kMaxCorrections = 8;
  static constexpr int kSettlingTicks = 40;  // 2 s of looking after the window is shown
  QRect outer_;                              // the declared or last requested outer rectangle
  int corrections_left_ = 0;                 // how often the frame may still be put back in place
  QTimer settling_;
  int settling_ticks_ = 0;
  bool fixed_frame_ = true;
  bool esc_closes_ = false;
};

}  // namespace cp
