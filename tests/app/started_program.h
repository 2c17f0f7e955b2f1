#pragma once

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <climits>
#include <functional>

#include "program/declarations/all_windows.h"
#include "program/names/control_panel.h"
#include "program/names/preview_window.h"
#include "program/names/support_window.h"
#include "qt/runtime/program.h"
#include "tests/common/scripted_platform.h"

namespace cp::testing {

// The real program's windows on the scripted platform. Ending the program is recorded
// instead of leaving the event loop.
struct ProgramUnderTest {
  ScriptedPlatform platform;
  Program program{platform, all_windows()};
  int exit_code = INT_MIN;  // INT_MIN: still running

  ProgramUnderTest() {
    program.set_end_handler([this](int code) { exit_code = code; });
  }

  QWidget* widget(WindowNumber window, ElementNumber element) {
    return program.widget(window, element);
  }

  // Clicks the button and lets a picture decoding that the click started finish.
  void click(WindowNumber window, ElementNumber button) {
    static_cast<QPushButton*>(widget(window, button))->click();
    finish_decoding();
  }

  void finish_decoding() {
    QElapsedTimer waited;
    waited.start();
    while (program.decoding() && waited.elapsed() < 30'000) QTest::qWait(5);
  }

  // Loads the preview window as start-up does. `during_support` runs inside the support
  // window's modal loop and must end it (through one of its buttons) unless the test ends the
  // program.
  void start(std::function<void()> during_support) {
    QTimer::singleShot(0, [during_support = std::move(during_support)] { during_support(); });
    program.load_window(preview_window::kWindow);
  }

  // Until every picture of the preview is prepared, its default pictures included, and nothing
  // is left for the decode queue to do: the jobs of windows already gone (the support window's
  // pictures) run to their end too, ahead of a job posted after them.
  void settle() {
    program.render(preview_window::kWindow, preview_window::图片框1);
    program.decode_queue()
        .post<bool>(
            DecodeQueue::Priority::Normal, [] { return true; }, [](bool) {})
        .wait_and_take();
  }

  // Start-up, leaving the support window by its go-away button.
  void start_past_support() {
    start([this] { click(support_window::kWindow, support_window::按钮4); });
  }

  int left(WindowNumber window, ElementNumber self) {
    return as_int(program.read_property(window, self, common::kLeft));
  }
  int top(WindowNumber window, ElementNumber self) {
    return as_int(program.read_property(window, self, common::kTop));
  }
};

}  // namespace cp::testing
