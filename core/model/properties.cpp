/*
 * Defines each kind's property table: what a property holds, its integer range and its starting
 * value. Compile-time checks require each table to be numbered consecutively from
 * kFirstKindProperty. kind_properties selects a table, find_property searches one, and limited
 * coerces a written value to the spec's type and range. starting_values passes every default
 * through limited, so each element starts with a value it could also have been given by a write.
 */
#include "core/model/properties.h"

#include <algorithm>
#include <array>

namespace cp {
namespace {

// Must be constexpr because the tables below are built at compile time.
constexpr std::int32_t kFace = colour_value(kButtonFace);
constexpr std::int32_t kGrey = rgb(0x808080), kWhite = rgb(0xFFFFFF);

// A ranged integer. Its start value is clamped to the range again by starting_values.
constexpr PropertySpec integer(int number, std::int32_t minimum, std::int32_t maximum,
                               std::int32_t start = 0) {
  return {number, Holds::Integer, minimum, maximum, start, ""};
}
constexpr PropertySpec plain(int number, std::int32_t start = 0) {
  // The full int32 range, so clamping in limited leaves every integer unchanged.
  return {number, Holds::Integer, std::numeric_limits<std::int32_t>::min(), kNoLimit, start, ""};
}
constexpr PropertySpec bytes(int number, const char* start = "") {
  // Range fields are unused because limited returns before clamping for Bytes.
  return {number, Holds::Bytes, 0, 0, 0, start};
}
// Starts as empty text, which limited turns into a picture value through as_picture.
constexpr PropertySpec picture(int number) { return {number, Holds::Picture, 0, 0, 0, ""}; }

// A kind's properties run on from the first kind property without a gap or a repeat, so a
// property left out or a name given another's number fails to compile.
template <std::size_t kCount>
constexpr bool numbered_in_order(const std::array<PropertySpec, kCount>& specs) {
  for (std::size_t i = 0; i < kCount; ++i) {
    // Entry i must carry kFirstKindProperty + i. The window's 24 entries, for example, must run 8
    // to 31 in this order.
    if (specs[i].number != kFirstKindProperty + static_cast<int>(i)) return false;
  }
  return true;
}

namespace window {
using namespace prop::window;
// Entries must follow the prop::window numbers exactly; the border style starts at 2 within 0 to
// 6.
constexpr std::array kSpecs = {bytes(kTitle),
                               integer(kBorderStyle, 0, 6, 2),
                               plain(kBackground, kFace),
                               bytes(kBackdrop),
                               integer(kBackdropMode, 0, 3, 1),
                               bytes(kMusic),
                               integer(kMusicMode, 0, 2),
                               plain(kControlBox, 1),
                               plain(kMaximiseButton),
                               plain(kMinimiseButton, 1),
                               integer(kStartPosition, 0, 3),
                               plain(kMovable, 1),
                               bytes(kIcon),
                               plain(kEnterMovesFocus),
                               plain(kEscCloses),
                               plain(kF1OpensHelp),
                               bytes(kHelpFile),
                               plain(kHelpContext),
                               plain(kInTaskbar, 1),
                               plain(kFurtherOption1),
                               plain(kFurtherOption2),
                               plain(kAlwaysOnTop),
                               plain(kFurtherOption3),
                               bytes(kClassName)};
static_assert(numbered_in_order(kSpecs));
}  // namespace window

namespace picture_box {
using namespace prop::picture_box;
constexpr std::array kSpecs = {integer(kBorderStyle, 0, 5), plain(kBackground, kFace),
                               picture(kPicture),           integer(kDisplayMode, 0, 2),
                               plain(kAnimation, 1),        bytes(kSpareText1),
                               bytes(kSpareText2)};
static_assert(numbered_in_order(kSpecs));
}  // namespace picture_box

namespace transparent_label {
using namespace prop::transparent_label;
constexpr std::array kSpecs = {bytes(kCaption),       integer(kEffect, 0, 3), bytes(kFont),
                               plain(kTextColour),    integer(kHAlign, 0, 2), plain(kWordWrap),
                               integer(kVAlign, 0, 2)};
static_assert(numbered_in_order(kSpecs));
}  // namespace transparent_label

namespace label {
using namespace prop::label;
// The gradient border width is at least 5 and starts at 8; the vertical alignment starts at 1.
constexpr std::array kSpecs = {bytes(kCaption),
                               integer(kEffect, 0, 3),
                               integer(kBorderStyle, 0, 6),
                               integer(kGradientBorderWidth, 5, kNoLimit, 8),
                               plain(kGradientBorderColour1, kGrey),
                               plain(kGradientBorderColour2, kWhite),
                               plain(kGradientBorderColour3, kGrey),
                               bytes(kFont),
                               plain(kTextColour),
                               plain(kBackground, kFace),
                               bytes(kBackdrop),
                               integer(kBackdropMode, 0, 2, 1),
                               integer(kGradient, 0, 8),
                               plain(kGradientColour1, kGrey),
                               plain(kGradientColour2, kWhite),
                               plain(kGradientColour3, kGrey),
                               integer(kHAlign, 0, 2),
                               plain(kWordWrap),
                               integer(kVAlign, 0, 2, 1),
                               bytes(kSpareText1),
                               bytes(kSpareText2)};
static_assert(numbered_in_order(kSpecs));
}  // namespace label

namespace button {
using namespace prop::button;
constexpr std::array kSpecs = {bytes(kPicture),           integer(kType, 0, 1),
                               bytes(kCaption),           integer(kHAlign, 0, 2, 1),
                               integer(kVAlign, 0, 2, 1), bytes(kFont)};
static_assert(numbered_in_order(kSpecs));
}  // namespace button

namespace group_box {
using namespace prop::group_box;
constexpr std::array kSpecs = {bytes(kCaption), integer(kAlignment, 0, 2), plain(kTextColour),
                               plain(kBackground, kFace), bytes(kFont)};
static_assert(numbered_in_order(kSpecs));
}  // namespace group_box

namespace edit_box {
using namespace prop::edit_box;
// A negative maximum length is clamped to 0, and the password character starts as "*".
constexpr std::array kSpecs = {bytes(kText),
                               integer(kBorderStyle, 0, 5),
                               plain(kTextColour),
                               plain(kBackground, kWhite),
                               bytes(kFont),
                               plain(kHideSelection, 1),
                               integer(kMaxLength, 0, kNoLimit),
                               plain(kMultiLine),
                               integer(kScrollBars, 0, 3),
                               integer(kAlignment, 0, 2),
                               integer(kInputMode, 0, 11),
                               bytes(kPasswordChar, "*"),
                               integer(kCaseConversion, 0, 2),
                               integer(kSpinner, 0, 2),
                               plain(kSpinMinimum),
                               plain(kSpinMaximum, 100),
                               plain(kSelectionStart),
                               plain(kSelectionLength),
                               bytes(kSelectedText),
                               bytes(kSpareText1),
                               bytes(kSpareText2)};
static_assert(numbered_in_order(kSpecs));
}  // namespace edit_box

namespace dialog {
using namespace prop::dialog;
// The file-must-exist, overwrite-prompt and path-must-exist flags start at 1.
constexpr std::array kSpecs = {integer(kType, 0, 3),
                               bytes(kTitle),
                               bytes(kFileName),
                               bytes(kFilter),
                               integer(kInitialFilter, 0, kNoLimit),
                               bytes(kInitialDirectory),
                               bytes(kDefaultExtension),
                               plain(kPromptToCreate),
                               plain(kFileMustExist, 1),
                               plain(kOverwritePrompt, 1),
                               plain(kPathMustExist, 1),
                               plain(kKeepCurrentDirectory)};
static_assert(numbered_in_order(kSpecs));
}  // namespace dialog

}  // namespace

std::span<const PropertySpec> kind_properties(Kind kind) {
  // Every Kind enumerator has a case. The empty span after the switch is reached only for a value
  // outside them, and then find_property returns null and starting_values returns an empty map.
  switch (kind) {
    case Kind::Window:
      return window::kSpecs;
    case Kind::PictureBox:
      return picture_box::kSpecs;
    case Kind::TransparentLabel:
      return transparent_label::kSpecs;
    case Kind::Label:
      return label::kSpecs;
    case Kind::Button:
      return button::kSpecs;
    case Kind::EditBox:
      return edit_box::kSpecs;
    case Kind::GroupBox:
      return group_box::kSpecs;
    case Kind::CommonDialog:
      return dialog::kSpecs;
  }
  return {};
}

// A linear search over the kind's table. The pointer refers into a static table, so it stays valid
// for the whole program. Common properties 0 to 7 are in no table and give null.
const PropertySpec* find_property(Kind kind, int number) {
  const auto specs = kind_properties(kind);
  const auto found = std::find_if(specs.begin(), specs.end(),
                                  [&](const PropertySpec& spec) { return spec.number == number; });
  return found == specs.end() ? nullptr : &*found;
}

// Bytes are converted to text, and a picture property converts whatever it receives to a picture
// value. Integers are clamped: a window border style of 9 becomes 6, and -1 becomes 0.
Value limited(const PropertySpec& spec, Value value) {
  switch (spec.holds) {
    case Holds::Bytes:
      return Value(as_text(value));
    case Holds::Picture:
      return Value(as_picture(std::move(value)));
    case Holds::Integer:
      break;
  }
  // std::clamp needs minimum no greater than maximum, which holds for every spec in the tables.
  return Value(std::clamp(as_int(value), spec.minimum, spec.maximum));
}

std::map<int, Value> starting_values(Kind kind) {
  std::map<int, Value> values;
  for (const PropertySpec& spec : kind_properties(kind)) {
    // Integer properties start from default_integer and all others from default_bytes, each passed
    // through limited so the start obeys the same rules as a write.
    values[spec.number] =
        limited(spec, spec.holds == Holds::Integer ? Value(spec.default_integer)
                                                   : Value(std::string(spec.default_bytes)));
  }
  return values;
}

}  // namespace cp
