#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <span>

#include "core/model/kind.h"
#include "core/model/value.h"

namespace cp {

// Kind property numbers, every one of every kind (0 to 7 are in kind.h, common to all kinds).
// The property tables are built from these names, so each number is written here alone.
namespace prop::window {
inline constexpr int kTitle = 8, kBorderStyle = 9, kBackground = 10, kBackdrop = 11,
                     kBackdropMode = 12, kMusic = 13, kMusicMode = 14, kControlBox = 15,
                     kMaximiseButton = 16, kMinimiseButton = 17, kStartPosition = 18, kMovable = 19,
                     kIcon = 20, kEnterMovesFocus = 21, kEscCloses = 22, kF1OpensHelp = 23,
                     kHelpFile = 24, kHelpContext = 25, kInTaskbar = 26, kFurtherOption1 = 27,
                     kFurtherOption2 = 28, kAlwaysOnTop = 29, kFurtherOption3 = 30, kClassName = 31;
}
namespace prop::picture_box {
inline constexpr int kBorderStyle = 8, kBackground = 9, kPicture = 10, kDisplayMode = 11,
                     kAnimation = 12, kSpareText1 = 13, kSpareText2 = 14;
}
namespace prop::transparent_label {
inline constexpr int kCaption = 8, kEffect = 9, kFont = 10, kTextColour = 11, kHAlign = 12,
                     kWordWrap = 13, kVAlign = 14;
}
namespace prop::label {
inline constexpr int kCaption = 8, kEffect = 9, kBorderStyle = 10, kGradientBorderWidth = 11,
                     kGradientBorderColour1 = 12, kGradientBorderColour2 = 13,
                     kGradientBorderColour3 = 14, kFont = 15, kTextColour = 16, kBackground = 17,
                     kBackdrop = 18, kBackdropMode = 19, kGradient = 20, kGradientColour1 = 21,
                     kGradientColour2 = 22, kGradientColour3 = 23, kHAlign = 24, kWordWrap = 25,
                     kVAlign = 26, kSpareText1 = 27, kSpareText2 = 28;
}
// Labels and transparent labels share their caption properties, numbered per kind.
namespace prop {
struct CaptionNumbers {
  int caption, effect, font, colour, h_align, word_wrap, v_align;
};
inline constexpr CaptionNumbers kTransparentLabelCaption = {
    transparent_label::kCaption,    transparent_label::kEffect, transparent_label::kFont,
    transparent_label::kTextColour, transparent_label::kHAlign, transparent_label::kWordWrap,
    transparent_label::kVAlign};
inline constexpr CaptionNumbers kLabelCaption = {
    label::kCaption, label::kEffect,   label::kFont,  label::kTextColour,
    label::kHAlign,  label::kWordWrap, label::kVAlign};
}  // namespace prop
namespace prop::button {
inline constexpr int kPicture = 8, kType = 9, kCaption = 10, kHAlign = 11, kVAlign = 12, kFont = 13;
}
namespace prop::group_box {
inline constexpr int kCaption = 8, kAlignment = 9, kTextColour = 10, kBackground = 11, kFont = 12;
}
namespace prop::edit_box {
inline constexpr int kText = 8, kBorderStyle = 9, kTextColour = 10, kBackground = 11, kFont = 12,
                     kHideSelection = 13, kMaxLength = 14, kMultiLine = 15, kScrollBars = 16,
                     kAlignment = 17, kInputMode = 18, kPasswordChar = 19, kCaseConversion = 20,
                     kSpinner = 21, kSpinMinimum = 22, kSpinMaximum = 23, kSelectionStart = 24,
                     kSelectionLength = 25, kSelectedText = 26, kSpareText1 = 27, kSpareText2 = 28;
}
namespace prop::dialog {
inline constexpr int kType = 8, kTitle = 9, kFileName = 10, kFilter = 11, kInitialFilter = 12,
                     kInitialDirectory = 13, kDefaultExtension = 14, kPromptToCreate = 15,
                     kFileMustExist = 16, kOverwritePrompt = 17, kPathMustExist = 18,
                     kKeepCurrentDirectory = 19;
}

inline constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

enum class Holds { Integer, Bytes, Picture };

// One kind property: what it holds, the integer range that a write is limited to, and the value
// an element starts with when its declaration says nothing.
struct PropertySpec {
  int number;
  Holds holds;
  std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
  std::int32_t maximum = kNoLimit;
  std::int32_t default_integer = 0;
  const char* default_bytes = "";
};

std::span<const PropertySpec> kind_properties(Kind kind);
const PropertySpec* find_property(Kind kind, int number);

// The value as stored after a write: integers limited to the range, silently; bytes written to
// a picture property become a picture value.
Value limited(const PropertySpec& spec, Value value);

// Every kind property of the kind at its starting value.
std::map<int, Value> starting_values(Kind kind);

}  // namespace cp
