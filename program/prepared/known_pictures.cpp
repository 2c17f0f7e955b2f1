/*
 * Attaches build-prepared preparations to declared pictures. Every property of every element is
 * walked. Each SharedPicture whose bytes are those of an embedded asset is given that asset's
 * known_preparations. Other values and other pictures pass through unchanged.
 */
#include "program/prepared/known_pictures.h"

#include <variant>

namespace cp {
namespace {

SharedPicture with_known(const SharedPicture& picture) {
  for (const assets::Asset* asset : assets::kAll) {
    // Matches by the address of the bytes, not their content: an equal copy held elsewhere is not
    // recognised.
    if (asset->bytes.data() == picture.bytes().data()) {
      return picture.with_known(known_preparations(*asset));
    }
  }
  return picture;
}

}  // namespace

WindowDecl with_known_pictures(WindowDecl window) {
  for (ElementDecl& element : window.elements) {
    for (auto& [property, value] : element.properties) {
      if (auto* picture = std::get_if<SharedPicture>(&value)) *picture = with_known(*picture);
    }
  }
  // The window is taken by value, changed in place and returned.
  return window;
}

std::vector<WindowDecl> with_known_pictures(std::span<const WindowDecl> windows) {
  std::vector<WindowDecl> known;
  for (const WindowDecl& window : windows) known.push_back(with_known_pictures(window));
  return known;
}

}  // namespace cp
