/*
 * Builds the native control for a declared element. The switch in create_win32_control makes the
 * typed window for the element's kind and wraps it in an adapter. Each adapter is both a
 * Win32Control, which keeps the place, visibility and window events, and the kind's view
 * interface. The view's setters forward to the typed control, with UTF-8 text turned into wide
 * strings. Buttons and edit boxes also get a sink that reports their event numbers to the host
 * under the element's number.
 */
#include "win32/runtime/control_factory.h"

#include "core/model/property_route.h"
#include "win32/controls/edit_box.h"
#include "win32/controls/group_box.h"
#include "win32/controls/label.h"
#include "win32/controls/picture_box.h"
#include "win32/controls/push_button.h"
#include "win32/controls/transparent_label.h"
#include "win32/runtime/win32_control.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// A control adapter for one kind: the typed control it made, and the element's events.
template <typename Typed>
class ControlOf : public Win32Control {
 public:
  // The Win32Control base is built first and takes ownership through a ControlWindow pointer to
  // the same object, got with get(). Only then does release() give up the unique_ptr, so the
  // object ends up owned once. typed_ keeps a typed reference to it for as long as the base holds
  // the window.
  ControlOf(std::unique_ptr<Typed> typed, const ElementDecl& element, ElementEvents& events)
      : Win32Control(std::unique_ptr<ControlWindow>(typed.get()), element, events),
        typed_(*typed.release()) {}

 protected:
  // Refers to the window owned by the base class; it never owns it.
  Typed& typed_;
};

// Fires the element's events into the host.
EventSink sink(ElementEvents& events, ElementNumber element) {
  // events is captured by reference, so the ElementEvents must outlive every control holding this
  // sink. The element number is copied.
  return [&events, element](int event) { events.fire(element, event); };
}

class PictureBoxControl : public ControlOf<PictureBox>, public PictureBoxView {
 public:
  using ControlOf::ControlOf;
  // Gives the host the PictureBoxView side of this object, through which it reaches the setters
  // below.
  ControlView view() override { return static_cast<PictureBoxView*>(this); }
  // Passes on the typed box's answer to whether its picture is ready at this scale.
  bool finish(double scale) override { return typed_.finish(scale); }
  void show_still(const decode::Picture* still) override { typed_.show_still(still); }

  void set_border_style(int style) override { typed_.set_border_style(style); }
  void set_background(std::int32_t colour) override { typed_.set_background(colour); }
  void set_picture(const SharedPicture& picture) override { typed_.set_picture(picture); }
  void set_display_mode(DisplayMode mode) override { typed_.set_display_mode(mode); }
  void set_animate(bool animate) override { typed_.set_animate(animate); }
};

// The caption setters of both label kinds.
template <typename Typed, typename View>
class CaptionControl : public ControlOf<Typed>, public View {
 public:
  using ControlOf<Typed>::ControlOf;
  // The cast picks the View base of this object, so each instantiation hands out its own kind's
  // view.
  ControlView view() override { return static_cast<View*>(this); }

  void set_caption(const std::string& caption) override {
    // The this-> is required because typed_ is a member of the dependent base ControlOf<Typed>,
    // which unqualified lookup does not search.
    this->typed_.set_caption(to_wide(caption));
  }
  void set_caption_style(const CaptionStyle& style) override { this->typed_.set_style(style); }
};

using TransparentLabelControl = CaptionControl<TransparentLabel, TransparentLabelView>;

// Adds the background and border setters on top of the caption setters; the transparent label
// keeps only the caption ones.
class LabelControl : public CaptionControl<Label, LabelView> {
 public:
  using CaptionControl::CaptionControl;
  // typed_ needs no this-> here, because LabelControl itself is not a template.
  void set_background(std::int32_t colour) override { typed_.set_background(colour); }
  void set_border_style(int style) override { typed_.set_border_style(style); }
};

class ButtonControl : public ControlOf<PushButton>, public ButtonView {
 public:
  using ControlOf::ControlOf;
  ControlView view() override { return static_cast<ButtonView*>(this); }
  // Reads the state from the push button itself, so it reflects what set_default last applied.
  bool is_default_button() const override { return typed_.is_default(); }

  void set_caption(const std::string& caption) override { typed_.set_caption(to_wide(caption)); }
  void set_default(bool is_default) override { typed_.set_default(is_default); }
  void set_alignment(int h_align, int v_align) override { typed_.set_alignment(h_align, v_align); }
  void set_font(const FontLook& font) override { typed_.set_font(font); }
};

class GroupBoxControl : public ControlOf<GroupBox>, public GroupBoxView {
 public:
  using ControlOf::ControlOf;
  ControlView view() override { return static_cast<GroupBoxView*>(this); }

  void set_caption(const std::string& caption) override { typed_.set_caption(to_wide(caption)); }
  void set_alignment(int h_align) override { typed_.set_alignment(h_align); }
  void set_font(const FontLook& font) override { typed_.set_font(font); }
  void set_colours(std::int32_t text, std::int32_t background) override {
    typed_.set_colours(text, background);
  }
};

class EditBoxControl : public ControlOf<EditBox>, public EditBoxView {
 public:
  using ControlOf::ControlOf;
  ControlView view() override { return static_cast<EditBoxView*>(this); }

  void set_text(const std::string& text) override { typed_.set_text(to_wide(text)); }
  void set_border_style(int style) override { typed_.set_border_style(style); }
  void set_font(const FontLook& font) override { typed_.set_font(font); }
  void set_max_bytes(int bytes) override { typed_.set_max_bytes(bytes); }
  void set_alignment(int) override {}  // made with the field (edit_box_shape)
  void set_input_mode(int mode, const std::string& password_character) override {
    const std::wstring password = to_wide(password_character);
    // An empty password string falls back to '*'. Of a longer one only the first wide character is
    // used, so "#!" masks with '#'.
    typed_.set_input_mode(mode, password.empty() ? L'*' : password.front());
  }
  void set_case_conversion(int conversion) override { typed_.set_case_conversion(conversion); }
  void set_selection(int start, int length) override { typed_.set_selection(start, length); }
  void replace_selection(const std::string& text) override {
    typed_.replace_selection(to_wide(text));
  }
  void set_colours(std::int32_t text, std::int32_t background) override {
    typed_.set_colours(text, background);
  }
  // Converts the field's wide text back to UTF-8 on every call.
  std::string text() const override { return to_utf8(typed_.text()); }
};

}  // namespace

std::unique_ptr<NativeControl> create_win32_control(const ElementDecl& element, HWND parent,
                                                    ElementEvents& events, DecodeQueue& pipeline) {
  // Each case constructs the typed window on the parent first and then the adapter around it. Only
  // the picture box gets the decode pipeline.
  switch (element.kind) {
    case Kind::PictureBox:
      return std::make_unique<PictureBoxControl>(std::make_unique<PictureBox>(parent, pipeline),
                                                 element, events);
    case Kind::TransparentLabel:
      return std::make_unique<TransparentLabelControl>(std::make_unique<TransparentLabel>(parent),
                                                       element, events);
    case Kind::Label:
      return std::make_unique<LabelControl>(std::make_unique<Label>(parent), element, events);
    case Kind::Button:
      return std::make_unique<ButtonControl>(
          std::make_unique<PushButton>(parent, element.tab_stop, sink(events, element.number)),
          element, events);
    case Kind::EditBox:
      return std::make_unique<EditBoxControl>(
          std::make_unique<EditBox>(parent, edit_box_shape(element), sink(events, element.number)),
          element, events);
    case Kind::GroupBox:
      return std::make_unique<GroupBoxControl>(std::make_unique<GroupBox>(parent), element, events);
    // Neither kind is a child control, so the caller gets no control for them.
    case Kind::Window:
    case Kind::CommonDialog:
      return nullptr;
  }
  // Reached only for a kind value outside the listed enumerators, since every case returns.
  return nullptr;
}

}  // namespace cp
