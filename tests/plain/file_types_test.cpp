/*
 * Checks how picture file types are offered to a file chooser and named for a saved file, and how
 * a BMP reaches a chat as a PNG of the same pixels while other input gets no bytes.
 */
#include <gtest/gtest.h>

#include <variant>

#include "core/decode/decode.h"
#include "core/picture/bmp_encoder.h"
#include "core/picture/chat_picture.h"
#include "core/picture/file_types.h"
#include "core/picture/png_encoder.h"

namespace cp {
namespace {

TEST(FileTypes, AChooserOffersEveryPictureTypeByMediaTypeAndExtension) {
  // The program's open dialog: three types by name, and every file, told by its content.
  EXPECT_EQ(chooser_types({{"JPG图片", "*.jpg"}, {"BMP图片", "*.bmp"}, {"所有文件", "*.*"}}),
            "image/jpeg,.jpg,image/bmp,.bmp,.jpeg,.dib,image/png,.png,image/gif,.gif,"
            "image/x-icon,.ico,.cur,image/x-pcx,.pcx");
  // A pattern in capitals comes out in lower case, and an extension that is no picture type, such
  // as .txt, is kept with no media type beside it.
  EXPECT_EQ(chooser_types({{"PNG图片", "*.PNG;*.txt"}}), "image/png,.png,.txt");
  EXPECT_EQ(chooser_types({}), "");
}

TEST(FileTypes, ASavedFileHasTheMediaTypeOfItsExtension) {
  EXPECT_EQ(media_type_of("验证码.BMP"), "image/bmp");
  // Only the dot in the last part of the path counts; the one in the folder name does not.
  EXPECT_EQ(media_type_of("a.b/joke.gif"), "image/gif");
  EXPECT_EQ(media_type_of("joke.png"), "image/png");
  // With no extension, the name gets the generic binary media type.
  EXPECT_EQ(media_type_of("joke"), "application/octet-stream");
}

decode::Picture three_pixels() {
  return {.width = 3, .height = 1, .rgba = {255, 0, 0, 255, 0, 128, 0, 255, 1, 2, 3, 255}};
}

TEST(ChatPicture, ABmpGoesToAChatAsAPngOfTheSamePixels) {
  const std::vector<std::uint8_t> bmp = encode_bmp24(three_pixels());
  const ChatPicture chat = chat_picture_of("验证码.bmp", bmp);
  EXPECT_EQ(chat.name, "验证码.png");
  EXPECT_EQ(chat.bytes, encode_png_rgb(three_pixels()));
  const auto decoded = decode::decode(chat.bytes);
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(decoded));
  EXPECT_EQ(std::get<decode::Decoded>(decoded).still.rgba, three_pixels().rgba);
  // A name with no extension gains .png.
  EXPECT_EQ(chat_picture_of("joke", bmp).name, "joke.png");
}

TEST(ChatPicture, WhatAChatTakesAsItIsGetsNone) {
  const std::vector<std::uint8_t> png = encode_png_rgb(three_pixels());
  EXPECT_TRUE(chat_picture_of("joke.png", png).bytes.empty());
  EXPECT_TRUE(chat_picture_of("joke.bmp", {}).bytes.empty());
  const std::vector<std::uint8_t> bmp = encode_bmp24(three_pixels());
  // A BMP cut to its first 20 bytes gets no bytes either.
  EXPECT_TRUE(chat_picture_of("torn.bmp", std::span(bmp).first(20)).bytes.empty());
}

}  // namespace
}  // namespace cp
