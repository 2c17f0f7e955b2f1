#pragma once

#include <QObject>

#include "core/pipeline/ui_thread.h"

namespace cp {

// The user-interface thread of a Qt program: tasks run from its event loop. What is still
// posted when this goes is dropped with it.
class QtUiThread : public UiThread {
 public:
  void post(std::function<void()> task) override {
    QMetaObject::invokeMethod(&receiver_, std::move(task), Qt::QueuedConnection);
  }

 private:
  QObject receiver_;
};

}  // namespace cp
