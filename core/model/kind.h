#pragma once

namespace cp {

enum class Kind {
  Window,
  PictureBox,
  TransparentLabel,
  Label,
  Button,
  EditBox,
  GroupBox,
  CommonDialog
};

// Property numbers shared by every kind.
namespace common {
inline constexpr int kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3, kTag = 4, kVisible = 5,
                     kDisabled = 6, kMouseCursor = 7;
}
inline constexpr int kFirstKindProperty = 8;

// Event numbers, per kind.
namespace event {
inline constexpr int kCreated = 0, kCanBeClosed = 1, kWillBeDestroyed = 2;  // window
// Beyond the declared events: the copy key (Ctrl+C) pressed where no text is selected.
inline constexpr int kCopyKey = 3;      // window
inline constexpr int kClicked = 0;      // button
inline constexpr int kTextChanged = 0;  // edit box
}  // namespace event

}  // namespace cp
