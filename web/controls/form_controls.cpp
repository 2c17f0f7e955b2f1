/*
 * Builds the page element for a declared control and keeps it in step with the core's control
 * view. create_page_control gets the class for the declaration's kind from make_control. It then
 * applies the declared enabled and visible states, picture taking and menu, and wires the control
 * last. Group boxes and edit boxes keep the style parts they were given and resend them all
 * together. Buttons and edit boxes report clicks and text changes through the Wiring they were
 * made with.
 */
#include "web/controls/form_controls.h"

#include "core/model/kind.h"
#include "core/model/text.h"
#include "web/bridge/page.h"
#include "web/controls/canvas_controls.h"
#include "web/controls/page_style.h"

namespace cp {
namespace {

// Passed as `kind` to PageControl, which hands it to the page when the element is made.
enum ElementKind { kCanvas = 0, kButton = 1, kTextField = 2, kGroupBox = 3 };

// Where a control's events go.
struct Wiring {
  // Held by reference, so the events object must outlive every control wired to it.
  ElementEvents& events;
  ElementNumber element;
};

class PageButton : public PageControl, public ButtonView {
 public:
  PageButton(PageSurface& parent, const Place& place, Wiring wiring)
      : PageControl(parent, kButton, place), wiring_(wiring) {}
  ControlView view() override { return static_cast<ButtonView*>(this); }
  bool is_default_button() const override { return default_; }

  void set_caption(const std::string& caption) override {
    cpw_element_text(element(), caption.c_str());
  }
  void set_default(bool is_default) override {
    default_ = is_default;
    cpw_element_default(element(), is_default);
  }
  void set_alignment(int, int) override {}  // a push button's caption is always centred
  void set_font(const FontLook& font) override {
    // A button sends no colours of its own (-1 for both) and the same alignment each time, in line
    // with set_alignment ignoring its arguments.
    cpw_element_style(element(), css_font(font).c_str(), css_decoration(font).c_str(), -1, -1, 1);
  }
  void clicked() override { wiring_.events.fire(wiring_.element, event::kClicked); }
  // Returning true puts the button among the controls that PageWindow gives touch targets to.
  bool touched() const override { return true; }

 private:
  Wiring wiring_;
  bool default_ = false;
};

class PageGroupBox : public PageControl, public GroupBoxView {
 public:
  PageGroupBox(PageSurface& parent, const Place& place) : PageControl(parent, kGroupBox, place) {}
  ControlView view() override { return static_cast<GroupBoxView*>(this); }

  void set_caption(const std::string& caption) override {
    cpw_element_text(element(), caption.c_str());
  }
  void set_alignment(int h_align) override {
    align_ = h_align;
    restyle();
  }
  void set_font(const FontLook& font) override {
    font_ = css_font(font);
    decoration_ = css_decoration(font);
    restyle();
  }
  void set_colours(std::int32_t text, std::int32_t background) override {
    text_ = page_rgb(text);
    background_ = page_rgb(background);
    restyle();
  }

 private:
  // Sends font, decoration, colours and alignment together each time, so changing one keeps the
  // others as last set.
  void restyle() {
    cpw_element_style(element(), font_.c_str(), decoration_.c_str(), text_, background_, align_);
  }

  std::string font_ = css_font({});
  std::string decoration_ = css_decoration({});
  // Before any setter runs: black text on 0xF0F0F0 and alignment 0, already in the 0xRRGGBB form
  // page_rgb gives.
  int text_ = 0, background_ = 0xF0F0F0, align_ = 0;
};

// A text field whose text holds at most its limit of GB18030 bytes: an edit beyond it keeps
// what fits of the piece typed, or is undone.
class PageEditBox : public PageControl, public EditBoxView {
 public:
  PageEditBox(PageSurface& parent, const Place& place, Wiring wiring)
      : PageControl(parent, kTextField, place), wiring_(wiring) {}
  ControlView view() override { return static_cast<EditBoxView*>(this); }

  void set_text(const std::string& text) override {
    text_ = text;
    cpw_element_text(element(), text.c_str());
  }
  void set_border_style(int) override {}
  void set_font(const FontLook& font) override {
    font_ = css_font(font);
    decoration_ = css_decoration(font);
    restyle();
  }
  // Zero or less means no limit; input checks the limit only when it is above zero.
  void set_max_bytes(int bytes) override { max_bytes_ = bytes; }
  void set_alignment(int h_align) override {
    align_ = h_align;
    restyle();
  }
  void set_input_mode(int mode, const std::string&) override {
    // Mode 1 and mode 2 each set one of the two flags; any other mode clears both, and the second
    // argument is ignored.
    cpw_element_read_only(element(), mode == 1, mode == 2);
  }
  // No edit box converts case and no handler selects: the caret stays where the user puts it.
  void set_case_conversion(int) override {}
  void set_selection(int, int) override {}
  void replace_selection(const std::string&) override {}
  void set_colours(std::int32_t text, std::int32_t background) override {
    colour_ = page_rgb(text);
    background_ = page_rgb(background);
    restyle();
  }
  std::string text() const override { return text_; }
  bool touched() const override { return true; }

  // Handles the element's text after a user edit; text equal to the stored copy does nothing. With
  // a limit, a failed fit_edit sets the element back to the stored text. Otherwise the fitted text
  // and its caret are written back only when they differ from what was typed. kTextChanged fires
  // only when the stored text really changes, so an edit cut back to the old text raises no event.
  void input(std::string_view typed, int) override {
    if (typed == text_) return;
    if (max_bytes_ > 0) {
      const auto fitted = fit_edit(text_, typed, static_cast<std::size_t>(max_bytes_));
      if (!fitted) {
        cpw_element_text(element(), text_.c_str());
        return;
      }
      if (fitted->text != typed) {
        cpw_element_text(element(), fitted->text.c_str());
        cpw_element_caret(element(), static_cast<int>(fitted->caret));
      }
      if (fitted->text == text_) return;
      text_ = fitted->text;
    } else {
      text_ = std::string(typed);
    }
    wiring_.events.fire(wiring_.element, event::kTextChanged);
  }

 private:
  void restyle() {
    cpw_element_style(element(), font_.c_str(), decoration_.c_str(), colour_, background_, align_);
  }

  Wiring wiring_;
  std::string text_;
  int max_bytes_ = 0;
  std::string font_ = css_font({});
  std::string decoration_ = css_decoration({});
  int colour_ = 0, background_ = 0xFFFFFF, align_ = 0;
};

// Picture boxes and captions come from the canvas controls, and only the picture box gets the
// decode queue.
std::unique_ptr<PageControl> make_control(const ElementDecl& decl, PageSurface& parent,
                                          Wiring wiring, DecodeQueue& pipeline) {
  switch (decl.kind) {
    case Kind::PictureBox:
      return std::make_unique<PagePictureBox>(parent, decl.place, pipeline);
    case Kind::TransparentLabel:
      return std::make_unique<PageCaption>(parent, decl.place, true);
    case Kind::Label:
      return std::make_unique<PageCaption>(parent, decl.place, false);
    case Kind::Button:
      return std::make_unique<PageButton>(parent, decl.place, wiring);
    case Kind::EditBox:
      return std::make_unique<PageEditBox>(parent, decl.place, wiring);
    case Kind::GroupBox:
      return std::make_unique<PageGroupBox>(parent, decl.place);
    // Kinds that show nothing give no control, as does any value the switch does not list.
    case Kind::Window:
    case Kind::CommonDialog:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<NativeControl> create_page_control(const ElementDecl& decl, PageSurface& parent,
                                                   ElementEvents& events, DecodeQueue& pipeline) {
  // The element's declared number goes into the Wiring, so the control's own events name it.
  auto control = make_control(decl, parent, {events, decl.number}, pipeline);
  if (!control) return nullptr;
  control->set_enabled(!decl.disabled);
  control->set_visible(decl.visible);
  if (decl.takes_pictures) cpw_element_take_pictures(control->element());
  if (!decl.menu.empty()) cpw_element_menu(control->element());
  // Wired last: until this call, dropped and menu find no events and do nothing.
  control->wire(events, decl.number);
  return control;
}

}  // namespace cp
