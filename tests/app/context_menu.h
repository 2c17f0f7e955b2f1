/*
 * Drives a real context menu in tests: a zero-delay timer reads and answers the popup from inside
 * the menu's own loop, opened by a synthetic mouse context-menu event at the widget's centre.
 */
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace cp::testing {

// Opens the element's context menu and chooses the entry; the entries' texts and whether
// each was enabled.
inline std::vector<std::pair<QString, bool>> choose_from_menu(QWidget* widget,
                                                              const QString& entry) {
  std::vector<std::pair<QString, bool>> entries;
  // Fires within the menu's exec loop when the widget opens it that way, so entries is filled
  // before sendEvent returns.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      entries.emplace_back(action->text(), action->isEnabled());
      if (action->text() == entry) chosen = action;
    }
    menu->close();
    // A missing entry triggers nothing, but the menu is still closed, so the test does not hang.
    if (chosen) chosen->trigger();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                          widget->mapToGlobal(widget->rect().center()));
  QApplication::sendEvent(widget, &event);
  return entries;
}

}  // namespace cp::testing
