/*
 * Wraps the system EDIT control and keeps `accepted_` as the last text it let stand. Its styles
 * are built once from an `EditBoxShape`. Program writes are bracketed by `writing_`, so the
 * EN_CHANGE that `SetWindowTextW` sends is not taken as a user edit; `set_text` then fires the
 * text-changed event itself. Every other EN_CHANGE goes through `changed_by_user`, which uses
 * `fit_to_limit` to keep, cut or restore the text. `colours()` sets a device context's text and
 * background colours and returns the brush that paints the background.
 */
#include "win32/controls/edit_box.h"

#include "core/model/kind.h"
#include "win32/controls/border_style.h"
#include "win32/controls/byte_limit.h"

namespace cp {
namespace {

// Alignment 1 gives centre, 2 gives right and any other value gives left. Scroll bars apply only
// to a multi-line box: bit 1 is horizontal and bit 2 is vertical, so 3 gives both.
DWORD shape_styles(const EditBoxShape& shape) {
  DWORD style = ES_AUTOHSCROLL;
  style |= shape.alignment == 1 ? ES_CENTER : shape.alignment == 2 ? ES_RIGHT : ES_LEFT;
  if (!shape.hide_selection) style |= ES_NOHIDESEL;
  if (shape.tab_stop) style |= WS_TABSTOP;
  if (shape.multi_line) {
    style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (shape.scroll_bars & 1) style |= WS_HSCROLL;
    if (shape.scroll_bars & 2) style |= WS_VSCROLL;
  }
  return style;
}

}  // namespace

EditBox::EditBox(HWND parent, const EditBoxShape& shape, EventSink fire)
    : SystemControl(L"EDIT", 0, shape_styles(shape), parent),
      fire_(std::move(fire)),
      background_(std::make_unique<SolidBrush>(RGB(255, 255, 255))) {}

void EditBox::set_text(const std::wstring& text) {
  // `SetWindowTextW` sends EN_CHANGE before it returns; the flag makes `command()` ignore it, so
  // the event below fires exactly once.
  writing_ = true;
  SetWindowTextW(hwnd(), text.c_str());
  writing_ = false;
  // The text is read back from the window, so `accepted_` equals what `changed_by_user` will later
  // compare against.
  accepted_ = this->text();
  if (fire_) fire_(event::kTextChanged);
}

std::wstring EditBox::text() const {
  // One more character is allocated for the terminator. The resize keeps only the count actually
  // copied, so a failed read yields an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd())) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void EditBox::set_max_bytes(int bytes) {
  // A zero or negative count turns the limit off.
  max_bytes_ = bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

void EditBox::set_colours(std::int32_t text, std::int32_t background) {
  text_colour_ = resolved_colour(text);
  background_ = std::make_unique<SolidBrush>(resolved_colour(background));
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void EditBox::set_border_style(int style) { apply_border_style(hwnd(), style); }

void EditBox::set_input_mode(int mode, wchar_t password_character) {
  // Mode 1 sets read-only and every other mode clears it. Likewise, only mode 2 sets a password
  // character; 0 removes it.
  SendMessageW(hwnd(), EM_SETREADONLY, mode == 1, 0);
  SendMessageW(hwnd(), EM_SETPASSWORDCHAR, mode == 2 ? password_character : 0, 0);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void EditBox::set_case_conversion(int conversion) {
  set_style_bits(ES_LOWERCASE | ES_UPPERCASE, conversion == 1   ? ES_LOWERCASE
                                              : conversion == 2 ? ES_UPPERCASE
                                                                : 0);
}

void EditBox::set_selection(int start, int length) {
  // EM_SETSEL takes an end position rather than a length: start 3 with length 2 selects 3 to 5,
  // and length 0 puts the caret at 3.
  SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

void EditBox::replace_selection(const std::wstring& text) {
  // TRUE makes the replacement undoable.
  SendMessageW(hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::optional<LRESULT> EditBox::command(WORD code) {
  // Only EN_CHANGE is handled here; any other code returns no result.
  if (code != EN_CHANGE) return std::nullopt;
  if (!writing_) changed_by_user();
  return 0;
}

// Every way that text comes in (keys, paste, an input method, undo) ends here: a text beyond
// the limit is cut to what fits, or put back when nothing of the edit fits; the event fires for
// the text that stays, and not when that is the text that was there.
void EditBox::changed_by_user() {
  const std::wstring input = text();
  // An edit that leaves the text as it was, such as replacing a selection with the same
  // characters, fires nothing.
  if (input == accepted_) return;
  const auto fitted = fit_to_limit(accepted_, input, max_bytes_);
  if (fitted && fitted->text == input) {
    accepted_ = input;
    if (fire_) fire_(event::kTextChanged);
    return;
  }
  // When nothing fits, the accepted text is put back with the caret at its end.
  const std::wstring kept = fitted ? fitted->text : accepted_;
  const std::size_t caret = fitted ? fitted->caret : accepted_.size();
  if (!fitted) MessageBeep(MB_OK);
  // The rewrite sends EN_CHANGE again; the flag keeps this method from running for its own write.
  writing_ = true;
  SetWindowTextW(hwnd(), kept.c_str());
  writing_ = false;
  SendMessageW(hwnd(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
  // A cut that ends up at the old text restores the window but fires no event.
  if (kept == accepted_) return;
  accepted_ = kept;
  if (fire_) fire_(event::kTextChanged);
}

HBRUSH EditBox::colours(HDC dc) {
  SetTextColor(dc, text_colour_);
  SetBkColor(dc, background_->colour());
  return background_->handle();
}

}  // namespace cp
