#include "core/model/caption_style.h"

namespace cp {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0x000000;

// An effect is a copy of the text under it: white one unit right and down (a shadow), white
// with the text itself moved one unit right and down (an emboss), or black two units right and
// down (a shadow). The text goes last, in its colour.
std::vector<TextCopy> copies_of(int effect, std::int32_t colour) {
  switch (effect) {
    case 1:
      return {{kWhite, 1, 1}, {colour, 0, 0}};
    case 2:
      return {{kWhite, 0, 0}, {colour, 1, 1}};
    case 3:
      return {{kBlack, 2, 2}, {colour, 0, 0}};
    default:
      return {{colour, 0, 0}};
  }
}

}  // namespace

CaptionStyle caption_style(const StoredCaption& stored) {
  return {.font = font_look(stored.font),
          .copies = copies_of(stored.effect, stored.colour),
          .h_align = stored.h_align,
          .word_wrap = stored.word_wrap,
          .v_align = stored.v_align};
}

}  // namespace cp
