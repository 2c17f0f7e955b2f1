/*
 * Ties a declared window's widget to the core's window events and carries the core's window calls
 * to the widget. The constructor points the widget's callbacks at the events; the destructor
 * clears them before hiding the widget and handing it to dispose, so a widget whose deletion waits
 * reports nothing more.
 */
#include "qt/runtime/qt_window.h"

#include "qt/runtime/style.h"

namespace cp {

QtWindow::QtWindow(DeclaredWindow* widget, WindowEvents& events, bool has_menu,
                   std::function<void(DeclaredWindow*)> dispose)
    : widget_(widget), dispose_(std::move(dispose)) {
  widget_->on_close_request = [&events] { events.close_requested(); };
  widget_->on_enter = [&events] { events.enter_pressed(); };
  widget_->on_copy = [&events] { events.copy_pressed(); };
  if (has_menu) {
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    // receiver_ is the connection's context, so the connection ends with this object although the
    // widget outlives it.
    QObject::connect(widget_, &QWidget::customContextMenuRequested, &receiver_,
                     [&events, widget](const QPoint& at) {
                       // Qt gives the point in the widget's coordinates; the core gets it in
                       // screen coordinates.
                       const QPoint global = widget->mapToGlobal(at);
                       events.menu({global.x(), global.y()});
                     });
  }
}

QtWindow::~QtWindow() {
  widget_->on_close_request = nullptr;
  widget_->on_enter = nullptr;
  widget_->on_copy = nullptr;
  widget_->hide();
  dispose_(widget_);
}

void QtWindow::set_title(const std::string& title) {
  widget_->setWindowTitle(QString::fromStdString(title));
}

void QtWindow::set_background(std::int32_t colour) {
  widget_->set_background(resolve_colour(colour));
}

Place QtWindow::outer() const {
  const QRect outer = widget_->outer_geometry();
  return {outer.left(), outer.top(), outer.width(), outer.height()};
}

void QtWindow::set_outer(const Place& outer) {
  widget_->set_outer_geometry(QRect(outer.left, outer.top, outer.width, outer.height));
}

void QtWindow::show() {
  widget_->show();
  widget_->activateWindow();
}

void QtWindow::begin_modal(std::span<NativeWindow* const>) {
  widget_->setWindowModality(Qt::ApplicationModal);
}

}  // namespace cp
