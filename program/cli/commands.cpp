/*
 * Dispatches command-line arguments: render parses its options and calls the given renderer, help
 * and version print their text, and anything else prints usage to standard error and returns exit
 * code 2.
 */
#include "program/cli/commands.h"

#include <cstdio>
#include <string_view>

#include "program/cli/usage.h"

namespace cp::cli {
namespace {

void print(std::FILE* to, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), to);
  // A newline is added only when the text does not already end with one.
  if (!text.ends_with('\n')) std::fputc('\n', to);
}

int render_command(const std::vector<std::string>& args, const Renderer& render) {
  // The command word itself is skipped; only the arguments after it are parsed.
  const auto parsed = parse_render_options({args.begin() + 1, args.end()});
  if (const auto* wrong = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "captcha-prank render: %s\n", wrong->message.c_str());
    return 2;
  }
  return render(std::get<RenderOptions>(parsed));
}

}  // namespace

int run_command(const std::vector<std::string>& args, const Renderer& render) {
  // args must hold at least the command word, since front() is read without a check.
  const std::string& command = args.front();
  if (command == "render") return render_command(args, render);
  // The comma operator prints first and then returns 0.
  if (command == "--help" || command == "-h") return print(stdout, usage()), 0;
  if (command == "--version") return print(stdout, version()), 0;
  std::fprintf(stderr, "captcha-prank: unknown argument \"%s\"\n\n", command.c_str());
  print(stderr, usage());
  return 2;
}

}  // namespace cp::cli
