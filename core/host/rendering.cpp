/*
 * Turns each render failure into its own message text, reusing the decoder's out-of-memory text;
 * an unlisted value gives an empty view.
 */
#include "core/host/rendering.h"

#include "core/decode/error.h"

namespace cp {

std::string_view message(RenderFailure failure) {
  switch (failure) {
    case RenderFailure::OutOfMemory:
      return decode::message(decode::Error::OutOfMemory);
    case RenderFailure::NoDrawingSurface:
      return "无法创建绘图表面（没有可用的显示）";
    case RenderFailure::PictureNotPrepared:
      return "无法准备图片（内存不足）";
  }
  return {};
}

}  // namespace cp
