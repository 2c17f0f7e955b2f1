/*
 * Runs closures on the thread that made this object. post queues a task under the mutex and sends
 * at most one wake message to a message-only window. That window's procedure, reached through its
 * stored this pointer, calls run_posted, which drains the queue.
 */
#include "win32/platform/win32_ui_thread.h"

#include "win32/platform/window_class.h"

namespace cp {
namespace {

constexpr wchar_t kClassName[] = L"CaptchaPrankUiThread";
constexpr UINT kRunPosted = WM_APP + 1;

}  // namespace

Win32UiThread::Win32UiThread() {
  // This object is passed as the creation parameter, so the procedure can find it.
  register_window_class({.name = kClassName, .procedure = procedure});
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), this);
}

Win32UiThread::~Win32UiThread() {
  if (window_) DestroyWindow(window_);
  // A wake message still queued goes with the window.
}

void Win32UiThread::post(std::function<void()> task) {
  std::lock_guard guard(mutex_);
  tasks_.push_back(std::move(task));
  // woken_ keeps posts made before a wake runs to one message: ten posts send one. If PostMessageW
  // fails, woken_ stays false and the next post tries again.
  if (woken_) return;
  woken_ = PostMessageW(window_, kRunPosted, 0, 0);
}

void Win32UiThread::run_posted() {
  std::deque<std::function<void()>> tasks;
  {
    std::lock_guard guard(mutex_);
    // The queue is swapped out under the lock and run outside it, so a task may post without
    // deadlocking. Its task goes into the fresh queue, and the reset woken_ lets it send a new
    // wake.
    tasks.swap(tasks_);
    woken_ = false;
  }
  for (auto& task : tasks) task();
}

LRESULT CALLBACK Win32UiThread::procedure(HWND window, UINT message, WPARAM w_param,
                                          LPARAM l_param) {
  // WM_NCCREATE is the first message that carries lpCreateParams, so the pointer is stored before
  // any kRunPosted can arrive.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l_param);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  } else if (message == kRunPosted) {
    if (auto* self = reinterpret_cast<Win32UiThread*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      self->run_posted();
    }
    return 0;
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

}  // namespace cp
