#pragma once

#include <array>

#include "app/model/font.h"
#include "app/model/value.h"

namespace cp::declare {

// The four prompt characters' look, shared by the preview's labels and the control panel's
// edit boxes that type them.
struct PromptStyle {
  const char* character;
  FontRecord font;
  std::int32_t colour;
};

inline const std::array<PromptStyle, 4>& prompt_styles() {
  static const std::array<PromptStyle, 4> styles = {{
      {"大", {.height = -14, .weight = 400, .italic = true, .face = "楷体"}, rgb(0x000000)},
      {"胖", {.height = -20, .weight = 700, .face = "楷体"}, rgb(0xC40000)},
      {"企", {.height = -12, .weight = 700, .italic = true, .face = "宋体"}, rgb(0x000000)},
      {"鹅",
       {.height = -16, .weight = 400, .italic = true, .underline = true, .strikeout = true,
        .face = "微软雅黑"},
       rgb(0x000000)},
  }};
  return styles;
}

}  // namespace cp::declare
