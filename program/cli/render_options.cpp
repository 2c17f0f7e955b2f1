/*
 * Turns the arguments after render into RenderOptions or a single UsageError. parse_render_options
 * walks the arguments, splits a --name=value form, finds the name in kOptions and hands the value
 * to that option's setter. The setter checks the value and writes its field, and the first error
 * ends parsing. After the last argument, settle_format requires an output and picks the format
 * from the output's suffix or, for standard output, from --format. A later option overwrites what
 * an earlier one wrote to the same field.
 */
#include "program/cli/render_options.h"

#include <charconv>
#include <string_view>

#include "core/model/text.h"

namespace cp::cli {
namespace {

using Parsed = std::variant<RenderOptions, UsageError>;

// Every usage message starts with the option it concerns, then a colon.
UsageError error(std::string_view option, std::string_view why) {
  return {std::string(option) + ": " + std::string(why)};
}

// "N=VALUE" with N from 1 to `count`; nothing when malformed.
std::optional<std::pair<std::size_t, std::string>> numbered(std::string_view value, int count) {
  // Splits at the first "=": "3=a=b" gives index 2 and value "a=b", and the value may be empty.
  // The number must use every character before "=" and lie in range, so "0=x", "+1=x", "1x=x" and,
  // with count 8, "9=x" all give nothing.
  const auto equals = value.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  int number = 0;
  const auto digits = value.substr(0, equals);
  const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (failed != std::errc() || end != digits.data() + digits.size() || number < 1 ||
      number > count) {
    return std::nullopt;
  }
  // The one-based number becomes a zero-based index.
  return std::pair{static_cast<std::size_t>(number - 1), std::string(value.substr(equals + 1))};
}

std::optional<UsageError> check_character(std::string_view option, const std::string& text) {
  // The limit counts GB18030 bytes, so two ASCII letters fit and three do not.
  if (gb18030_length(text) > kMaxCharacterBytes) {
    return error(option, "\"" + text + "\" is longer than one Chinese character or two letters");
  }
  return std::nullopt;
}

std::optional<UsageError> set_character(RenderOptions& options, std::string_view value) {
  // The text after "=" may be empty, which stores an empty caption instead of leaving the declared
  // one.
  const auto parsed = numbered(value, 4);
  if (!parsed) return error("--char", "expects N=TEXT with N from 1 to 4");
  if (auto wrong = check_character("--char", parsed->second)) return wrong;
  options.characters[parsed->first] = parsed->second;
  return std::nullopt;
}

std::optional<UsageError> set_prompt(RenderOptions& options, std::string_view value) {
  // Element i of characters(value) goes to prompt position i; positions past its length keep what
  // they had, so a two-character --prompt after --char 3=X leaves the third as X.
  const auto each = characters(value);
  if (each.size() > 4) return error("--prompt", "takes at most four characters");
  for (std::size_t i = 0; i < each.size(); ++i) {
    const std::string character(each[i]);
    if (auto wrong = check_character("--prompt", character)) return wrong;
    options.characters[i] = character;
  }
  return std::nullopt;
}

std::optional<UsageError> set_slot(RenderOptions& options, std::string_view value) {
  // A slot needs a non-empty file name: unlike --char, N= is refused here.
  const auto parsed = numbered(value, 8);
  if (!parsed || parsed->second.empty())
    return error("--slot", "expects N=FILE with N from 1 to 8");
  options.slot_files[parsed->first] = parsed->second;
  return std::nullopt;
}

std::optional<UsageError> set_scale(RenderOptions& options, std::string_view value) {
  int scale = 0;
  // The whole value must be the number, between 1 and kMaxScale: "2x", "0" and "5" fail.
  const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (failed != std::errc() || end != value.data() + value.size() || scale < 1 ||
      scale > kMaxScale) {
    return error("--scale", "expects a whole number from 1 to 4");
  }
  options.scale = scale;
  return std::nullopt;
}

// The output formats by name, which is also the file name's suffix.
struct Format {
  std::string_view name;
  OutputFormat format;
};
// This order sets the order of names in messages and the order in which format_of_name tries
// suffixes.
constexpr Format kFormats[] = {
    {"png", OutputFormat::Png}, {"bmp", OutputFormat::Bmp}, {"gif", OutputFormat::Gif}};

// Joins the names with separator between them: ", ." gives "png, .bmp, .gif", which the caller
// prefixes with ".".
std::string format_names(std::string_view separator) {
  std::string names;
  for (const Format& format : kFormats) {
    names += (names.empty() ? "" : std::string(separator)) + std::string(format.name);
  }
  return names;
}

const Format* format_of_name(std::string_view file) {
  for (const Format& format : kFormats) {
    std::string suffix = ".";
    suffix += format.name;
    // The comparison ignores case, so "JOKE.PNG" is PNG; a name with no listed suffix gives
    // nullptr.
    if (ends_with_ignoring_case(file, suffix)) return &format;
  }
  return nullptr;
}

std::optional<UsageError> set_output(RenderOptions& options, std::string_view value) {
  if (value.empty()) return error("-o", "expects a file name, or - for standard output");
  options.output = value;
  return std::nullopt;
}

std::optional<UsageError> set_format(RenderOptions& options, std::string_view value) {
  for (const Format& format : kFormats) {
    // Only records the request; comparing it with the output's name waits for settle_format, since
    // -o may come later.
    if (value == format.name) return options.asked_format = format.format, std::nullopt;
  }
  return error("--format", "expects one of " + format_names(", "));
}

// The output's name decides its format; standard output is PNG unless --format says else.
std::optional<UsageError> settle_format(RenderOptions& options) {
  // The output is required here, after all arguments, since -o may be missing altogether.
  if (options.output.empty()) return error("-o", "is required: where the picture goes");
  if (options.output == "-") {
    options.format = options.asked_format.value_or(OutputFormat::Png);
    return std::nullopt;
  }
  const Format* named = format_of_name(options.output);
  if (!named) return error("-o", "the file name must end in ." + format_names(", ."));
  // --format may repeat the name's format but not contradict it: -o a.png --format png passes,
  // --format bmp fails.
  if (options.asked_format && *options.asked_format != named->format) {
    return error("--format", "says another format than the file name " + options.output);
  }
  options.format = named->format;
  return std::nullopt;
}

using Setter = std::optional<UsageError> (*)(RenderOptions&, std::string_view);

struct Option {
  std::string_view name;
  Setter set;
};

// -o and --output share one setter; names match exactly.
constexpr Option kOptions[] = {
    {"--char", set_character}, {"--prompt", set_prompt}, {"--slot", set_slot},
    {"--scale", set_scale},    {"-o", set_output},       {"--output", set_output},
    {"--format", set_format},
};

const Option* find_option(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

// Options take their value as the next argument or after "=" ("--scale=2", not for -o).
Parsed parse_render_options(const std::vector<std::string>& args) {
  RenderOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Only names starting with "--" are split, so "--slot=1=cat.jpg" gives name "--slot" and value
    // "1=cat.jpg", while "-o=x.png" is looked up whole and is unknown.
    std::string_view name = args[i];
    std::optional<std::string_view> value;
    if (const auto equals = name.find('=');
        name.starts_with("--") && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const Option* option = find_option(name);
    if (!option) return error(args[i], "unknown option (see captcha-prank --help)");
    if (!value) {
      // A last argument without "=" has no value to take.
      if (i + 1 >= args.size()) return error(name, "needs a value");
      // The next argument is taken as the value even if it starts with a dash, so "-o -" works.
      value = args[++i];
    }
    if (auto wrong = option->set(options, *value)) return *wrong;
  }
  if (auto wrong = settle_format(options)) return *wrong;
  return options;
}

}  // namespace cp::cli
