#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/font_look.h"

namespace cp {

// One copy of a caption's text, drawn over whatever is already there.
struct TextCopy {
  std::int32_t colour = 0;  // a stored colour: 0x00BBGGRR, or the button-face marker
  int dx = 0;               // units right of the caption's rectangle
  int dy = 0;               // units down

  bool operator==(const TextCopy&) const = default;
};

// How a label or a transparent label draws its caption: every copy in turn, in the font, placed
// by the alignments within the caption's rectangle moved by the copy's offset; given whole
// whenever a part changes.
struct CaptionStyle {
  FontLook font;
  std::vector<TextCopy> copies{TextCopy{}};  // back to front: the effect's, then the text's
  int h_align = 0;                           // 0 left, 1 centre, 2 right
  bool word_wrap = false;                    // wrapped text starts at the top
  int v_align = 1;                           // 0 top, 1 centre, 2 bottom; only without word wrap

  bool operator==(const CaptionStyle&) const = default;
};

// A caption's properties as stored.
struct StoredCaption {
  std::string font;  // a font value
  std::int32_t colour = 0;
  int effect = 0;  // 0 none, 1 white shadow, 2 white emboss, 3 black shadow
  int h_align = 0;
  bool word_wrap = false;
  int v_align = 1;
};

CaptionStyle caption_style(const StoredCaption& stored);

}  // namespace cp
