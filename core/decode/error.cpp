/*
 * Maps each decoding Error to one fixed message text in the program's language, which the message
 * box shows when it refuses a picture.
 */
#include "error.h"

namespace cp::decode {

std::string_view message(Error error) {
  switch (error) {
    case Error::Empty:
      return "文件是空的";
    case Error::NotRecognised:
      return "不是能识别的图片格式";
    case Error::Truncated:
      return "图片数据不完整";
    case Error::Corrupt:
      return "图片数据已损坏";
    case Error::Unsupported:
      return "不支持这种图片格式的变体";
    case Error::TooLarge:
      return "图片太大";
    case Error::OutOfMemory:
      return "内存不足";
  }
  // Reached only for a value that names no listed case, such as an integer cast to Error.
  return "未知错误";
}

}  // namespace cp::decode
