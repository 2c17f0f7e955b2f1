#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include "core/decode/picture.h"

namespace cp {

// Why a control's rendering gave no picture: each is said in its own words, so that a render
// without a display does not claim that memory ran out.
enum class RenderFailure {
  OutOfMemory,         // the picture's pixels could not be had
  NoDrawingSurface,    // the toolkit could make nothing to draw on (no display, no device context)
  PictureNotPrepared,  // a picture the control shows could not be prepared for the scale
};

std::string_view message(RenderFailure failure);

// A rendering: the picture, or why there is none.
class Rendering {
 public:
  Rendering(decode::Picture picture) : result_(std::move(picture)) {}  // NOLINT: a result
  Rendering(RenderFailure failure) : result_(failure) {}               // NOLINT: a result

  explicit operator bool() const { return std::holds_alternative<decode::Picture>(result_); }
  decode::Picture& operator*() { return std::get<decode::Picture>(result_); }
  const decode::Picture& operator*() const { return std::get<decode::Picture>(result_); }
  decode::Picture* operator->() { return &**this; }
  const decode::Picture* operator->() const { return &**this; }
  RenderFailure failure() const { return std::get<RenderFailure>(result_); }
  std::string_view reason() const { return message(failure()); }

 private:
  std::variant<decode::Picture, RenderFailure> result_;
};

}  // namespace cp
