#include "program/cli/usage.h"

namespace cp::cli {

std::string_view usage() {
  return R"(用法 / Usage:
  captcha-prank                        打开窗口程序 / open the window program
  captcha-prank render [选项] -o 输出  不开窗口合成图片 / compose the picture without a window
  captcha-prank --help | --version

render 的选项 / options of render:
  --char N=文字   第 N 个提示字 (1-4)：最多一个汉字或两个字母；N= 清空它
                  prompt character N (1-4): one Chinese character or two letters; N= empties it
  --prompt 文字   依次替换提示字，最多四个字 / up to four characters, one per prompt character
  --slot N=文件   第 N 格的图片 (1-8：第一行从左到右，再第二行)；动画 GIF 取第一幅
                  picture of slot N (1-8: row one left to right, then row two); a GIF's first image
  --scale S       按 S 倍大小绘制 (1-4，默认 1) / draw at S times the size (1-4, default 1)
  -o 输出         .bmp (24 位，与“生成”所得相同)、.png，或 - 把 PNG 写到标准输出
                  .bmp (24-bit, as the window's export), .png, or - for PNG on standard output

出错时什么都不写，退出状态 2 表示用法错误，1 表示其他错误。
On an error nothing is written; exit status 2 means a usage error, 1 any other.

例如 / Example:
  captcha-prank render --prompt 大胖企鹅 --slot 1=cat.jpg --slot 6=dog.png -o joke.png
)";
}

std::string_view version() { return "captcha-prank " CP_VERSION; }

}  // namespace cp::cli
