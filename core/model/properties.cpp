#include "core/model/properties.h"

#include <algorithm>
#include <array>

namespace cp {
namespace {

constexpr std::int32_t kFace = colour_value(kButtonFace);
constexpr std::int32_t kGrey = rgb(0x808080), kWhite = rgb(0xFFFFFF);

PropertySpec integer(int number, std::int32_t minimum, std::int32_t maximum,
                     std::int32_t start = 0) {
  return {number, Holds::Integer, minimum, maximum, start, ""};
}
PropertySpec plain(int number, std::int32_t start = 0) {
  return {number, Holds::Integer, std::numeric_limits<std::int32_t>::min(), kNoLimit, start, ""};
}
PropertySpec bytes(int number, const char* start = "") {
  return {number, Holds::Bytes, 0, 0, 0, start};
}
PropertySpec picture(int number) { return {number, Holds::Picture, 0, 0, 0, ""}; }

const std::array kWindow = {
    bytes(8),          integer(9, 0, 6, 2), plain(10, kFace), bytes(11),    integer(12, 0, 3, 1),
    bytes(13),         integer(14, 0, 2),   plain(15, 1),     plain(16),    plain(17, 1),
    integer(18, 0, 3), plain(19, 1),        bytes(20),        plain(21),    plain(22),
    plain(23),         bytes(24),           plain(25),        plain(26, 1), plain(27),
    plain(28),         plain(29),           plain(30),        bytes(31)};

const std::array kPictureBox = {integer(8, 0, 5), plain(9, kFace), picture(10), integer(11, 0, 2),
                                plain(12, 1),     bytes(13),       bytes(14)};

const std::array kTransparentLabel = {bytes(8),         integer(9, 0, 3),  bytes(10),
                                      plain(11),        integer(12, 0, 2), plain(13),
                                      integer(14, 0, 2)};

const std::array kLabel = {bytes(8),
                           integer(9, 0, 3),
                           integer(10, 0, 6),
                           integer(11, 5, kNoLimit, 8),
                           plain(12, kGrey),
                           plain(13, kWhite),
                           plain(14, kGrey),
                           bytes(15),
                           plain(16),
                           plain(17, kFace),
                           bytes(18),
                           integer(19, 0, 2, 1),
                           integer(20, 0, 8),
                           plain(21, kGrey),
                           plain(22, kWhite),
                           plain(23, kGrey),
                           integer(24, 0, 2),
                           plain(25),
                           integer(26, 0, 2, 1),
                           bytes(27),
                           bytes(28)};

const std::array kButton = {
    bytes(8), integer(9, 0, 1), bytes(10), integer(11, 0, 2, 1), integer(12, 0, 2, 1), bytes(13)};

const std::array kGroupBox = {bytes(8), integer(9, 0, 2), plain(10), plain(11, kFace), bytes(12)};

const std::array kEditBox = {bytes(8),
                             integer(9, 0, 5),
                             plain(10),
                             plain(11, kWhite),
                             bytes(12),
                             plain(13, 1),
                             integer(14, 0, kNoLimit),
                             plain(15),
                             integer(16, 0, 3),
                             integer(17, 0, 2),
                             integer(18, 0, 11),
                             bytes(19, "*"),
                             integer(20, 0, 2),
                             integer(21, 0, 2),
                             plain(22),
                             plain(23, 100),
                             plain(24),
                             plain(25),
                             bytes(26),
                             bytes(27),
                             bytes(28)};

const std::array kCommonDialog = {
    integer(8, 0, 3), bytes(9),  bytes(10), bytes(11),    integer(12, 0, kNoLimit),
    bytes(13),        bytes(14), plain(15), plain(16, 1), plain(17, 1),
    plain(18, 1),     plain(19)};

}  // namespace

std::span<const PropertySpec> kind_properties(Kind kind) {
  switch (kind) {
    case Kind::Window:
      return kWindow;
    case Kind::PictureBox:
      return kPictureBox;
    case Kind::TransparentLabel:
      return kTransparentLabel;
    case Kind::Label:
      return kLabel;
    case Kind::Button:
      return kButton;
    case Kind::EditBox:
      return kEditBox;
    case Kind::GroupBox:
      return kGroupBox;
    case Kind::CommonDialog:
      return kCommonDialog;
  }
  return {};
}

const PropertySpec* find_property(Kind kind, int number) {
  const auto specs = kind_properties(kind);
  const auto found = std::find_if(specs.begin(), specs.end(),
                                  [&](const PropertySpec& spec) { return spec.number == number; });
  return found == specs.end() ? nullptr : &*found;
}

Value limited(const PropertySpec& spec, Value value) {
  switch (spec.holds) {
    case Holds::Bytes:
      return Value(as_text(value));
    case Holds::Picture:
      return Value(as_picture(std::move(value)));
    case Holds::Integer:
      break;
  }
  return Value(std::clamp(as_int(value), spec.minimum, spec.maximum));
}

std::map<int, Value> starting_values(Kind kind) {
  std::map<int, Value> values;
  for (const PropertySpec& spec : kind_properties(kind)) {
    values[spec.number] =
        limited(spec, spec.holds == Holds::Integer ? Value(spec.default_integer)
                                                   : Value(std::string(spec.default_bytes)));
  }
  return values;
}

}  // namespace cp
