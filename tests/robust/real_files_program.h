#pragma once

#include <QPushButton>

#include "core/model/properties.h"
#include "program/names/bindings.h"
#include "qt/preview/picture_box.h"
#include "qt/runtime/qt_platform.h"
#include "robust_support.h"
#include "tests/app/started_program.h"

namespace cp::testing {

// The program on real files (dialogs and message boxes scripted), started past the support
// window, its windows up.
struct RealFilesProgram {
  QtPlatform disk;
  ProgramUnderTest run;
  TempFolder folder;

  RealFilesProgram() {
    run.platform.disk = &disk;
    run.start_past_support();
    slot(0)->window()->show();
    run_events_for(std::chrono::milliseconds(200));
    run.platform.boxes.clear();  // the support window's farewell
  }

  // The slot of the change-picture button of the row, 0 to 7.
  PictureBox* slot(std::size_t row) {
    return static_cast<PictureBox*>(
        run.widget(preview_window::kWindow, bindings::kSlotRows[row].slot));
  }

  SharedPicture stored(std::size_t row) {
    return as_picture(run.program.read_property(
        preview_window::kWindow, bindings::kSlotRows[row].slot, prop::picture_box::kPicture));
  }

  // Chooses the file with the row's button and lets the windows run until its slot has it,
  // without ever blocking them.
  void choose(std::size_t row, const std::string& file) {
    choose_without_waiting(row, file);
    wait_for(row);
  }

  void choose_without_waiting(std::size_t row, const std::string& file) {
    run.platform.dialog_answers.push_back(file);
    static_cast<QPushButton*>(run.widget(control_panel::kWindow, bindings::kSlotRows[row].button))
        ->click();
  }

  // Until no decoding runs and the row's slot shows its picture.
  void wait_for(std::size_t row) {
    QElapsedTimer waited;
    waited.start();
    while ((run.program.decoding() || !slot(row)->settled()) && waited.elapsed() < 120'000) {
      run_events_for(std::chrono::milliseconds(5));
    }
  }

  QColor shown(std::size_t row, int x, int y) {
    return slot(row)->grab().toImage().pixelColor(x, y);
  }
};

}  // namespace cp::testing
