#include "qt/runtime/declared_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "qt/controls/gui_font.h"
#include "qt/runtime/style.h"

namespace cp {
namespace {

bool is_tool_window(int border_style) { return border_style == 3 || border_style == 4; }

Qt::WindowFlags window_flags(const QWidget* owner, const WindowFrame& frame) {
  const int border = frame.border_style;
  Qt::WindowFlags flags = is_tool_window(border) ? Qt::Tool : Qt::Window;
  if (border == 0) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.control_box) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!is_tool_window(border)) {
      if (frame.minimise_button) flags |= Qt::WindowMinimizeButtonHint;
      if (frame.maximise_button) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (frame.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  // An owned window shares its owner's layer: some window managers (openbox) keep an owned
  // window in the normal layer, below an always-on-top owner, however it is raised.
  if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    flags |= Qt::WindowStaysOnTopHint;
  }
  return flags;
}

}  // namespace

DeclaredWindow::DeclaredWindow(QWidget* owner, const WindowFrame& frame)
    : QWidget(owner, window_flags(owner, frame)) {
  const int border = frame.border_style;
  fixed_frame_ = border != 1 && border != 3 && border != 5;
  setFont(default_gui_font());
  setAutoFillBackground(true);
  settling_.setInterval(50);
  connect(&settling_, &QTimer::timeout, this, [this] {
    settle();
    if (corrections_left_ <= 0 || ++settling_ticks_ > kSettlingTicks) settling_.stop();
  });
}

void DeclaredWindow::set_background(const QColor& colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colour);
  setPalette(colours);
}

void DeclaredWindow::setVisible(bool visible) {
  const QWidget* owner = parentWidget();
  if (!visible || isVisible() || !owner || owner->isVisible()) return QWidget::setVisible(visible);
  // A window manager that takes an owned window in before its owner (openbox) treats it as a
  // window of its own: it neither keeps it above the owner nor raises it with the owner. The
  // window counts as shown at once but is put on the screen once the owner is, which is
  // usually right after the calling handler has returned.
  setAttribute(Qt::WA_DontShowOnScreen);
  QWidget::setVisible(true);
  QMetaObject::invokeMethod(this, &DeclaredWindow::appear_after_owner, Qt::QueuedConnection);
}

void DeclaredWindow::appear_after_owner() {
  if (!testAttribute(Qt::WA_DontShowOnScreen)) return;
  const bool shown = isVisible();
  if (shown) QWidget::setVisible(false);
  setAttribute(Qt::WA_DontShowOnScreen, false);
  if (!shown) return;
  // The owner, shown and activated after it, stays the active window: a native window made
  // anew forgets an activation asked for while it was off the screen, and the window manager
  // is asked not to activate it as it appears.
  destroy();
  setAttribute(Qt::WA_ShowWithoutActivating);
  QWidget::setVisible(true);
  setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void DeclaredWindow::set_outer_geometry(const QRect& outer) {
  outer_ = outer;
  corrections_left_ = kMaxCorrections;
  fit_to_frame();
}

QMargins DeclaredWindow::frame_margins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The client area is the outer size less the frame, which the window manager reports only
// once the window is shown; until then the frame counts as empty and is corrected later.
void DeclaredWindow::fit_to_frame() {
  const QMargins frame = frame_margins();
  const QRect client = outer_.marginsRemoved(frame);
  if (fixed_frame_) setFixedSize(client.size().expandedTo({0, 0}));
  if (frame.isNull()) {
    resize(client.size());
    move(outer_.topLeft());  // the window manager puts the frame there
  } else {
    setGeometry(client);  // the frame is known: place the client inside it exactly
  }
}

bool DeclaredWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const auto type = event->type();
  if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) settle();
  // The frame's size may be reported after the last move, without an event of its own.
  if (type == QEvent::Show && corrections_left_ > 0) settling_.start();
  return handled;
}

// Once the window manager has framed the window, the frame is put where it was asked to be;
// a window manager may first map it elsewhere. The corrections stop when the frame is in place
// (later moves are the user's) or after a few tries (a manager that insists wins).
void DeclaredWindow::settle() {
  if (corrections_left_ <= 0 || frame_margins().isNull()) return;
  if (frameGeometry() == outer_) {
    corrections_left_ = 0;
    settling_.stop();
    return;
  }
  --corrections_left_;
  fit_to_frame();
}

void DeclaredWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (on_close_request) on_close_request();
}

void DeclaredWindow::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (event->key() == Qt::Key_Escape && plain && esc_closes_) {
    if (on_close_request) on_close_request();
    return;
  }
  if (event->matches(QKeySequence::Copy) && on_copy) {
    on_copy();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && on_enter) {
    on_enter();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace cp
