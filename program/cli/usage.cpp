/*
 * Builds the help text and the version line. The help is a bilingual raw string with the export's
 * cycle cap spliced in twice, once with Chinese units and once with English ones, so the limits it
 * shows follow exporting::kMaxCycleSeconds and kMaxFrames.
 */
#include "program/cli/usage.h"

#include "core/export/timeline.h"

namespace cp::cli {
namespace {

// The cap on an exported cycle, as the export's own constants say it.
std::string cycle_cap(const char* seconds, const char* or_word, const char* frames) {
  // With " s", " or " and " frames" it gives the seconds cap, " s or ", the frame cap and "
  // frames".
  return std::to_string(exporting::kMaxCycleSeconds) + seconds + or_word +
         std::to_string(exporting::kMaxFrames) + frames;
}

}  // namespace

std::string usage() {
  // The raw strings keep their line breaks and indentation exactly as printed.
  return R"(用法 / Usage:
  captcha-prank                        打开窗口程序 / open the window program
  captcha-prank render [选项] -o 输出  不开窗口合成图片 / compose the picture without a window
  captcha-prank --help | --version

render 的选项 / options of render:
  --char N=文字   第 N 个提示字 (1-4)：最多一个汉字或两个字母；N= 清空它
                  prompt character N (1-4): one Chinese character or two letters; N= empties it
  --prompt 文字   依次替换提示字，最多四个字 / up to four characters, one per prompt character
  --slot N=文件   第 N 格的图片 (1-8：第一行从左到右，再第二行)；动画 GIF 在 .gif 中播放，
                  在其他格式中取第一幅 / picture of slot N (1-8: row one left to right, then
                  row two); an animated GIF plays in a .gif, else gives its first image
  --scale S       按 S 倍大小绘制 (1-4，默认 1) / draw at S times the size (1-4, default 1)
  -o 输出         .bmp (24 位，与“生成”所得相同)、.png、.gif，或 - 写到标准输出
                  .bmp (24-bit, as the window's export), .png, .gif, or - for standard output
  --format F      标准输出的格式：png (默认)、bmp 或 gif / the format on standard output:
                  png (the default), bmp or gif

.gif 是动图：每个动画格子按自己的节奏播放，合成一个共同的循环，无限重复；循环最长
)" + cycle_cap(" 秒", "或 ", " 帧") +
         R"(，超出部分不保存并给出提示。没有动画时只有一帧。
.gif is animated: every animated slot plays on its own timing, over one common cycle that
loops for ever; a cycle is cut at )" +
         cycle_cap(" s", " or ", " frames") + R"(, with a note. Without animation: one frame.

出错时什么都不写，退出状态 2 表示用法错误，1 表示其他错误。
On an error nothing is written; exit status 2 means a usage error, 1 any other.

例如 / Example:
  captcha-prank render --prompt 大胖企鹅 --slot 1=cat.jpg --slot 6=dog.png -o joke.png
)";
}

// CP_VERSION has to expand to a string literal, since it is joined to the prefix by adjacent
// literal concatenation.
std::string_view version() { return "captcha-prank " CP_VERSION; }

}  // namespace cp::cli
