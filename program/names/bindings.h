#pragma once

// The rows of the control panel: which prompt character each edit box types and which slot
// each change-picture button changes. The declarations of both windows make these controls
// from these tables, and the handlers find what an event's element controls here, so nothing
// is kept in step by hand.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/declaration.h"
#include "program/assets/assets.h"
#include "program/names/control_panel.h"
#include "program/names/named.h"
#include "program/names/preview_window.h"

namespace cp::bindings {

// A prompt character's look, shared by its label in the preview and its edit box.
struct PromptLook {
  const char* character;
  int height;  // negative: the em height in pixels
  int weight;
  bool italic, underline, strikeout;
  const char* face;
  std::uint32_t rgb;  // 0xRRGGBB
};

struct PromptRow {
  ElementNumber edit_box;
  std::string_view edit_box_name;
  int edit_box_left;
  ElementNumber label;
  std::string_view label_name;
  Place label_place;
  PromptLook look;
};

struct SlotRow {
  ElementNumber button;
  std::string_view button_name;
  ElementNumber button_parent;  // 0: on the window itself
  int button_left, button_top;
  ElementNumber slot;
  std::string_view slot_name;
  Place slot_place;
  const assets::Asset& default_picture;
};

namespace names {
using namespace cp::control_panel;
using namespace cp::preview_window;
}  // namespace names

// In the order of the characters on the prompt line.
inline constexpr std::array<PromptRow, 4> kPromptRows = {{
    {CP_NAMED_IN(names, 编辑框1),
     8,
     CP_NAMED_IN(names, 透明标签1),
     {384, 224, 24, 24},
     {"大", -14, 400, true, false, false, "楷体", 0x000000}},
    {CP_NAMED_IN(names, 编辑框2),
     64,
     CP_NAMED_IN(names, 透明标签2),
     {402, 220, 24, 24},
     {"胖", -20, 700, false, false, false, "楷体", 0xC40000}},
    {CP_NAMED_IN(names, 编辑框3),
     120,
     CP_NAMED_IN(names, 透明标签3),
     {424, 226, 24, 24},
     {"企", -12, 700, true, false, false, "宋体", 0x000000}},
    {CP_NAMED_IN(names, 编辑框4),
     176,
     CP_NAMED_IN(names, 透明标签4),
     {442, 224, 32, 26},
     {"鹅", -16, 400, true, true, true, "微软雅黑", 0x000000}},
}};

// In the order of the buttons: row one left to right, then row two. 按钮5 lies on the window
// itself, over the group box, where its row mates would be.
inline constexpr std::array<SlotRow, 8> kSlotRows = {{
    {CP_NAMED_IN(names, 按钮1),
     names::分组框1,
     99,
     18,
     CP_NAMED_IN(names, 图片框2),
     {264, 261, 67, 67},
     assets::slot2_png},
    {CP_NAMED_IN(names, 按钮2),
     names::分组框1,
     99,
     42,
     CP_NAMED_IN(names, 图片框3),
     {336, 261, 67, 67},
     assets::slot3_jpg},
    {CP_NAMED_IN(names, 按钮3),
     names::分组框1,
     99,
     65,
     CP_NAMED_IN(names, 图片框4),
     {408, 261, 67, 67},
     assets::slot4_jpg},
    {CP_NAMED_IN(names, 按钮4),
     names::分组框1,
     99,
     87,
     CP_NAMED_IN(names, 图片框5),
     {480, 261, 67, 67},
     assets::slot5_jpg},
    {CP_NAMED_IN(names, 按钮5),
     0,
     107,
     176,
     CP_NAMED_IN(names, 图片框6),
     {264, 333, 67, 67},
     assets::slot6_jpg},
    {CP_NAMED_IN(names, 按钮6),
     names::分组框1,
     99,
     136,
     CP_NAMED_IN(names, 图片框7),
     {336, 332, 67, 67},
     assets::slot7_jpg},
    {CP_NAMED_IN(names, 按钮7),
     names::分组框1,
     99,
     157,
     CP_NAMED_IN(names, 图片框8),
     {408, 333, 67, 67},
     assets::slot8_jpg},
    {CP_NAMED_IN(names, 按钮8),
     names::分组框1,
     99,
     179,
     CP_NAMED_IN(names, 图片框9),
     {480, 333, 67, 67},
     assets::slot9_jpg},
}};

// The row of an edit box; nothing for another element.
inline const PromptRow* prompt_row_of(ElementNumber edit_box) {
  for (const PromptRow& row : kPromptRows) {
    if (row.edit_box == edit_box) return &row;
  }
  return nullptr;
}

// The row of a change-picture button or of the slot it changes.
inline const SlotRow* slot_row_of(ElementNumber button_or_slot) {
  for (const SlotRow& row : kSlotRows) {
    if (row.button == button_or_slot || row.slot == button_or_slot) return &row;
  }
  return nullptr;
}

}  // namespace cp::bindings
