#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace cp::testing {

// Posts an event to the user-interface thread and runs its events until that one has run: true
// once it has, so that a test shows the windows handle events at that moment. A thread that
// cannot handle events hangs here, and the test's time limit names it.
inline bool events_run() {
  bool ran = false;
  QTimer::singleShot(0, [&ran] { ran = true; });
  while (!ran) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return ran;
}

}  // namespace cp::testing
