#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cp {

// What the page says around a saved picture that it shows on a touch screen.
inline constexpr std::string_view kSavedTitle = "已保存";
inline constexpr std::string_view kSavedHint = "长按图片可保存或发送";
inline constexpr std::string_view kShareCaption = "分享";
inline constexpr std::string_view kCloseCaption = "关闭";

// A saved picture as a chat takes it: chat apps take PNG and GIF, not BMP.
struct ChatPicture {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// For a saved BMP, a PNG of the same pixels under the same name with ".png"; nothing (an empty
// picture) for a file that chats take as it is, or that could not be made into one (out of
// memory, or bytes that are no BMP).
ChatPicture chat_picture_of(const std::string& name, std::span<const std::uint8_t> file);

}  // namespace cp
