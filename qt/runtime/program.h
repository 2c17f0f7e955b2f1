#pragma once

#include <QWidget>

#include <span>

#include "core/host/window_host.h"
#include "qt/runtime/qt_window_system.h"

namespace cp {

// Made before the host and gone after it.
struct QtWindowSystemOwner {
  QtWindowSystem window_system;
};

// The program on Qt: the core's window host on the Qt window system.
class Program : private QtWindowSystemOwner, public WindowHost {
 public:
  Program(Platform& platform, std::span<const WindowDecl> declarations)
      : WindowHost(window_system, platform, declarations) {}

  // The element's widget (the window's for its own element), for the tests that press its keys.
  QWidget* widget(WindowNumber window, ElementNumber element);
};

}  // namespace cp
