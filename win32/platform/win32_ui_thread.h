#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

#include "core/pipeline/ui_thread.h"

namespace cp {

// The user-interface thread of the Win32 program: a task posted from any thread is queued and a
// message to a message-only window of ours wakes the thread's message loop (the main one, a
// modal one, a dialog's), which runs the tasks in the order posted. Made and destroyed on the
// user-interface thread; what is still queued when it goes is dropped, never run.
class Win32UiThread : public UiThread {
 public:
  Win32UiThread();
  ~Win32UiThread() override;
  Win32UiThread(const Win32UiThread&) = delete;
  Win32UiThread& operator=(const Win32UiThread&) = delete;

  void post(std::function<void()> task) override;

  // Runs the tasks queued now; what they post runs at the next wake.
  void run_posted();

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);

  HWND window_ = nullptr;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool woken_ = false;  // a wake message is on its way
};

}  // namespace cp
