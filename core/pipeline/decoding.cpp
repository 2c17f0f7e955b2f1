/*
 * Chooses who decodes: the picture's own decode when it is already decoded or no Decoding is
 * given, otherwise the given one.
 */
#include "core/pipeline/decoding.h"

namespace cp {

SharedPicture decode_with(const Decoding& decoding, const SharedPicture& picture, bool animate,
                          decode::ShownWithin shown) {
  if (picture.decoded() || !decoding) return picture.decode(animate, shown);
  return decoding(picture, animate, shown);
}

}  // namespace cp
