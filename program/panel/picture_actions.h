#pragma once

#include <optional>
#include <vector>

#include "core/model/host.h"

namespace cp {

// Pictures dropped on a slot or on its change-picture button, or pasted into a slot: the slot
// takes the first, the following slots (in the order of the buttons) the rest.
void take_pictures(Host& host, ElementNumber target, std::vector<PictureSource> sources);

// A slot's context menu: the open dialog as its button does, the clipboard's picture, and the
// slot's declared picture.
std::optional<bool> choose_picture(Host& host, ElementNumber slot);
std::optional<bool> paste_picture(Host& host, ElementNumber slot);
bool clipboard_has_picture(Host& host);
std::optional<bool> restore_default_picture(Host& host, ElementNumber slot);

// The composition (the export's pixels) onto the clipboard, and into a PNG file of the user's
// choosing, written as the export is: beside the target and renamed, nothing lost on failure.
std::optional<bool> copy_composition(Host& host, ElementNumber fired);
std::optional<bool> save_as_png(Host& host, ElementNumber fired);

// The composition over the whole cycle of its animated slots into a GIF file of the user's
// choosing, encoded while the windows go on and written as the export is; a cycle cut at the
// cap is said in a message.
std::optional<bool> save_as_gif(Host& host, ElementNumber fired);

}  // namespace cp
