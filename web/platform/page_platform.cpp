/*
 * Carries out the core's platform calls on the page. Strings the page hands back are held in
 * PageText and freed with std::free. Files are read from the module's in-memory file system with
 * fopen and stat, wrapped as an OpenedFile for read_file_whole. write_file writes nothing to the
 * file system: it passes the bytes to the page as a download. On a touch screen it also shows
 * them, as a chat picture where chat_picture_of makes one.
 */
#include "web/platform/page_platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>

#include "core/model/file_reading.h"
#include "core/model/text.h"
#include "core/picture/chat_picture.h"
#include "core/picture/file_types.h"
#include "core/picture/png_encoder.h"
#include "web/bridge/page.h"

namespace cp {
namespace {

struct FreeText {
  // Releases a string the page handed over when its PageText goes.
  void operator()(char* text) const { std::free(text); }
};
using PageText = std::unique_ptr<char, FreeText>;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

FileContent refused(std::string reason) { return {{}, std::move(reason)}; }

// A file of the module's file system as the core reads it. Only the page writes there, so the
// name stands for the open file.
class ModuleFile : public OpenedFile {
 public:
  ModuleFile(const std::string& name, std::FILE* file) : name_(name), file_(file) {}

  FileFacts facts() override {
    struct stat info {};
    // A failed stat gives only an error; anything that is not a regular file reports kind Other.
    if (::stat(name_.c_str(), &info) != 0) {
      return {.error = std::string(text_of(FileReason::ReadFailed))};
    }
    return {.kind = S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other,
            .size = static_cast<std::uint64_t>(info.st_size)};
  }

  BytesRead read(std::span<std::uint8_t> into) override {
    const std::size_t got = std::fread(into.data(), 1, into.size(), file_);
    // A short read that got bytes is a success. Only a read of nothing with the error flag set
    // fails, so end of file gives zero bytes and no error.
    if (got == 0 && std::ferror(file_)) return {0, std::string(text_of(FileReason::ReadFailed))};
    return {got, {}};
  }

 private:
  const std::string& name_;
  std::FILE* file_;
};

std::string text_of(std::string_view view) { return std::string(view); }

std::string base_name(const std::string& path) {
  // "/a/b/c.png" gives "c.png"; a name without a slash comes back whole.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// On a touch screen the picture saved is shown, as a chat takes it: a BMP as the PNG of its
// pixels, made by the core's encoder.
void show_saved(const std::string& file, std::span<const std::uint8_t> bytes) {
  const ChatPicture chat = chat_picture_of(file, bytes);
  // Empty chat bytes mean no chat picture was made, and the original name and bytes are shown
  // instead.
  const bool as_png = !chat.bytes.empty();
  const std::string& name = as_png ? chat.name : file;
  const std::span<const std::uint8_t> shown = as_png ? std::span(chat.bytes) : bytes;
  // The page gets its four captions as one text, one per line.
  const std::string texts = std::string(kSavedTitle) + '\n' + std::string(kSavedHint) + '\n' +
                            std::string(kShareCaption) + '\n' + std::string(kCloseCaption);
  cpw_show_saved(name.c_str(), shown.data(), static_cast<int>(shown.size()),
                 std::string(media_type_of(name)).c_str(), texts.c_str());
}

// The page's save dialog: the name typed gets the default extension where it lacks it, as the
// desktop's dialog gives it; the file goes to the downloads folder under that name.
std::optional<std::string> save_dialog(const FileDialogRequest& request) {
  std::string filters;
  for (const auto& [description, patterns] : request.filters) {
    // Each filter goes as one line: description, a tab, then its patterns.
    filters += description + '\t' + patterns + '\n';
  }
  const PageText typed(cpw_save_dialog(request.title.c_str(), filters.c_str(), request.filter_index,
                                       base_name(request.file_name).c_str()));
  // No text means the dialog was cancelled; a name that ends up empty after base_name is treated
  // the same.
  if (!typed) return std::nullopt;
  std::string name = base_name(typed.get());
  if (name.empty()) return std::nullopt;
  const std::string extension = "." + request.default_extension;
  // Compared without regard to case: with default extension "png", "photo" becomes "photo.png"
  // while "PHOTO.PNG" stays as it is. An empty default adds nothing.
  if (!request.default_extension.empty() && !ends_with_ignoring_case(name, extension)) {
    name += extension;
  }
  return "/下载/" + name;
}

}  // namespace

int PagePlatform::screen_width() { return cpw_viewport_width(); }
int PagePlatform::screen_height() { return cpw_viewport_height(); }

void PagePlatform::message_box(std::string_view title, std::string_view text, MessageIcon icon) {
  // Only the error icon is told apart; every other icon is shown alike.
  cpw_message_box(text_of(title).c_str(), text_of(text).c_str(), icon == MessageIcon::Error);
}

bool PagePlatform::set_clipboard_text(std::string_view text) {
  return cpw_clipboard_text(text_of(text).c_str()) != 0;
}

bool PagePlatform::set_clipboard_picture(const decode::Picture& picture) {
  try {
    const std::vector<std::uint8_t> png = encode_png_rgb(picture);
    return cpw_clipboard_png(png.data(), static_cast<int>(png.size())) != 0;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::vector<PictureSource> PagePlatform::clipboard_pictures() {
  const PageText paths(cpw_clipboard_pictures());
  std::vector<PictureSource> sources;
  if (!paths) return sources;
  std::istringstream lines(paths.get());
  // Paths arrive one per line, and blank lines are skipped.
  for (std::string path; std::getline(lines, path);) {
    if (!path.empty()) sources.push_back({.file_name = path});
  }
  return sources;
}

void PagePlatform::open_address(std::string_view address) {
  cpw_open_address(text_of(address).c_str());
}

std::optional<std::string> PagePlatform::file_dialog(const FileDialogRequest& request) {
  if (request.save) return save_dialog(request);
  const PageText chosen(
      cpw_open_file(request.title.c_str(), chooser_types(request.filters).c_str()));
  if (!chosen) return std::nullopt;
  // The chosen name is returned whole, not cut to its base name.
  return std::string(chosen.get());
}

bool PagePlatform::set_current_directory(const std::string& folder) {
  // Only recorded for dialog_folder.
  folder_ = folder;
  return true;
}

// The module's file system holds only what the page put there: plain files in memory.
FileContent PagePlatform::read_file_under(const std::string& name, const ReadRules& rules) {
  if (name.empty()) return refused(std::string(text_of(FileReason::NoName)));
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(name.c_str(), "rb"));
  if (!file) {
    // errno tells a missing file apart; any other open failure is a read failure. The unique_ptr
    // closes the file on every return.
    return refused(
        std::string(text_of(errno == ENOENT ? FileReason::NoSuchFile : FileReason::ReadFailed)));
  }
  ModuleFile opened(name, file.get());
  return read_file_whole(opened, rules);
}

std::string PagePlatform::file_label(const std::string& name) { return base_name(name); }

std::string PagePlatform::write_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (name.empty()) return std::string(text_of(FileReason::NoName));
  const std::string file = base_name(name);
  const bool touch = cpw_touch_screen() != 0;
  // The last argument is set only off a touch screen; on one, the file is also shown below.
  cpw_download(file.c_str(), bytes.data(), static_cast<int>(bytes.size()),
               std::string(media_type_of(file)).c_str(), !touch);
  if (touch) show_saved(file, bytes);
  // An empty string means success.
  return {};
}

}  // namespace cp
