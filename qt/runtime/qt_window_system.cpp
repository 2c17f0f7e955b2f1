/*
 * Carries out the core's window system on Qt: windows and controls as widgets, posted tasks and
 * event loops through Qt's event queue, the busy cursor and popup menus. A dropped window is not
 * deleted at once: dispose schedules deleteLater and records it in disposed_, whose QPointers turn
 * null once Qt deletes it, so a later sweep deletes only those still alive.
 */
#include "qt/runtime/qt_window_system.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>

#include "qt/runtime/control_factory.h"
#include "qt/runtime/qt_window.h"

namespace cp {
namespace {

class QtEventLoop : public EventLoop {
 public:
  void run() override { loop_.exec(); }
  void quit() override { loop_.quit(); }

 private:
  QEventLoop loop_;
};

// The surface must come from this system, or the reference cast throws std::bad_cast.
QWidget* widget_of(NativeSurface& surface) { return dynamic_cast<QtSurface&>(surface).surface(); }

class HiddenSurface : public NativeSurface, public QtSurface {
 public:
  QWidget* surface() override { return &widget_; }

 private:
  QWidget widget_;  // never shown
};

}  // namespace

QtWindowSystem::~QtWindowSystem() { delete_destroyed_windows(); }

std::unique_ptr<NativeSurface> QtWindowSystem::create_hidden_surface() {
  return std::make_unique<HiddenSurface>();
}

void QtWindowSystem::delete_destroyed_windows() {
  // A QPointer whose widget Qt already deleted gives null, and deleting null does nothing.
  for (const QPointer<QWidget>& window : disposed_) delete window.data();
  disposed_.clear();
}

void QtWindowSystem::post(std::function<void()> task) {
  // Queued, the task runs from the event loop after the current handler returns; with receiver_
  // destroyed, tasks still waiting are dropped.
  QMetaObject::invokeMethod(&receiver_, std::move(task), Qt::QueuedConnection);
}

std::unique_ptr<NativeWindow> QtWindowSystem::create_window(const ElementDecl& self,
                                                            const WindowFrame& frame,
                                                            NativeWindow* owner,
                                                            WindowEvents& events) {
  // The owner must be a QtWindow made here; without one the window has no parent widget.
  QWidget* owner_widget = owner ? static_cast<QtWindow*>(owner)->widget() : nullptr;
  auto* widget = new DeclaredWindow(owner_widget, frame);
  // Not now: a handler may be running in one of its widgets.
  return std::make_unique<QtWindow>(widget, events, !self.menu.empty(), [this](QWidget* gone) {
    gone->deleteLater();
    disposed_.emplace_back(gone);
  });
}

std::unique_ptr<NativeControl> QtWindowSystem::create_control(const ElementDecl& element,
                                                              NativeSurface& parent,
                                                              ElementEvents& events,
                                                              DecodeQueue& pipeline) {
  return cp::create_control(element, widget_of(parent), events, pipeline);
}

std::unique_ptr<EventLoop> QtWindowSystem::make_loop() { return std::make_unique<QtEventLoop>(); }

int QtWindowSystem::run_main_loop() { return QApplication::exec(); }

void QtWindowSystem::quit(int exit_code) { QCoreApplication::exit(exit_code); }

void QtWindowSystem::set_busy(bool busy) {
  if (busy) {
    // Override cursors stack, so each call with true needs one with false to bring the cursor
    // back.
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

std::optional<std::size_t> QtWindowSystem::choose(std::span<const MenuEntry> entries, Point at,
                                                  NativeWindow& over) {
  QMenu menu(static_cast<QtWindow&>(over).widget());
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QAction* action = menu.addAction(
        QString::fromUtf8(entries[i].text.data(), static_cast<qsizetype>(entries[i].text.size())));
    action->setEnabled(entries[i].enabled);
    // However the entry is triggered: by a click, a key, or an accessibility tool.
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, i] { chosen = i; });
  }
  // exec runs a nested event loop until the menu closes; chosen stays empty when it is dismissed
  // without a choice.
  menu.exec(QPoint(at.x, at.y));
  return chosen;
}

}  // namespace cp
