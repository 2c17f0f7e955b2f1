#include "win32/runtime/control_factory.h"

#include "core/model/properties.h"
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

std::wstring text_of(const Value& value) { return to_wide(as_text(value)); }

// A control adapter for one kind: the typed control it made, and the element's events.
template <typename Typed>
class ControlOf : public Win32Control {
 public:
  ControlOf(std::unique_ptr<Typed> typed, const ElementDecl& element, ElementEvents& events)
      : Win32Control(std::unique_ptr<ControlWindow>(typed.get()), element, events),
        typed_(*typed.release()) {}

 protected:
  Typed& typed_;
};

// Fires the element's events into the host.
EventSink sink(ElementEvents& events, ElementNumber element) {
  return [&events, element](int event) { events.fire(element, event); };
}

class PictureBoxControl : public ControlOf<PictureBox> {
 public:
  using ControlOf::ControlOf;
  bool finish(double scale) override { return typed_.finish(scale); }
  void show_still(const decode::Picture* still) override { typed_.show_still(still); }
  void apply(int property, const Value& value, const PropertyStore&) override {
    namespace p = prop::picture_box;
    switch (property) {
      case p::kBorderStyle:
        return typed_.set_border_style(as_int(value));
      case p::kBackground:
        return typed_.set_background(as_int(value));
      case p::kPicture:
        return typed_.set_picture(as_picture(value));
      case p::kDisplayMode:
        return typed_.set_display_mode(static_cast<DisplayMode>(as_int(value)));
      case p::kAnimation:
        return typed_.set_animate(as_int(value) != 0);
      default:
        return;
    }
  }
};

bool is_style_property(const prop::CaptionNumbers& numbers, int property) {
  return property == numbers.effect || property == numbers.font || property == numbers.colour ||
         property == numbers.h_align || property == numbers.word_wrap ||
         property == numbers.v_align;
}

CaptionStyle caption_style(const prop::CaptionNumbers& numbers, const PropertyStore& values) {
  return {.font = as_text(values.read(numbers.font)),
          .colour = resolved_colour(as_int(values.read(numbers.colour))),
          .effect = as_int(values.read(numbers.effect)),
          .h_align = as_int(values.read(numbers.h_align)),
          .word_wrap = as_int(values.read(numbers.word_wrap)) == 1,
          .v_align = as_int(values.read(numbers.v_align))};
}

class TransparentLabelControl : public ControlOf<TransparentLabel> {
 public:
  using ControlOf::ControlOf;
  void apply(int property, const Value& value, const PropertyStore& values) override {
    const prop::CaptionNumbers& numbers = prop::kTransparentLabelCaption;
    if (property == numbers.caption) return typed_.set_caption(text_of(value));
    if (is_style_property(numbers, property)) typed_.set_style(caption_style(numbers, values));
  }
};

class LabelControl : public ControlOf<Label> {
 public:
  using ControlOf::ControlOf;
  void apply(int property, const Value& value, const PropertyStore& values) override {
    const prop::CaptionNumbers& numbers = prop::kLabelCaption;
    if (property == numbers.caption) return typed_.set_caption(text_of(value));
    if (is_style_property(numbers, property))
      return typed_.set_style(caption_style(numbers, values));
    if (property == prop::label::kBackground) return typed_.set_background(as_int(value));
    if (property == prop::label::kBorderStyle) return typed_.set_border_style(as_int(value));
    // Gradients and backdrops are used by no label.
  }
};

class ButtonControl : public ControlOf<PushButton> {
 public:
  using ControlOf::ControlOf;
  bool is_default_button() const override { return typed_.is_default(); }
  void apply(int property, const Value& value, const PropertyStore& values) override {
    namespace p = prop::button;
    switch (property) {
      case p::kCaption:
        return typed_.set_caption(text_of(value));
      case p::kType:
        return typed_.set_default(as_int(value) == 1);
      case p::kHAlign:
      case p::kVAlign:
        return typed_.set_alignment(as_int(values.read(p::kHAlign)),
                                    as_int(values.read(p::kVAlign)));
      case p::kFont:
        return typed_.set_font(as_text(value));
      default:
        return;  // no button shows a picture
    }
  }
};

class GroupBoxControl : public ControlOf<GroupBox> {
 public:
  using ControlOf::ControlOf;
  void apply(int property, const Value& value, const PropertyStore& values) override {
    namespace p = prop::group_box;
    switch (property) {
      case p::kCaption:
        return typed_.set_caption(text_of(value));
      case p::kAlignment:
        return typed_.set_alignment(as_int(value));
      case p::kFont:
        return typed_.set_font(as_text(value));
      case p::kTextColour:
      case p::kBackground:
        return typed_.set_colours(as_int(values.read(p::kTextColour)),
                                  as_int(values.read(p::kBackground)));
      default:
        return;
    }
  }
};

class EditBoxControl : public ControlOf<EditBox> {
 public:
  using ControlOf::ControlOf;
  void apply(int property, const Value& value, const PropertyStore& values) override {
    namespace p = prop::edit_box;
    switch (property) {
      case p::kText:
        return typed_.set_text(text_of(value));
      case p::kBorderStyle:
        return typed_.set_border_style(as_int(value));
      case p::kFont:
        return typed_.set_font(as_text(value));
      case p::kMaxLength:
        return typed_.set_max_bytes(as_int(value));
      case p::kInputMode:
      case p::kPasswordChar: {
        const std::wstring password = text_of(values.read(p::kPasswordChar));
        return typed_.set_input_mode(as_int(values.read(p::kInputMode)),
                                     password.empty() ? L'*' : password.front());
      }
      case p::kCaseConversion:
        return typed_.set_case_conversion(as_int(value));
      case p::kSelectionStart:
      case p::kSelectionLength:
        return typed_.set_selection(as_int(values.read(p::kSelectionStart)),
                                    as_int(values.read(p::kSelectionLength)));
      case p::kSelectedText:
        return typed_.replace_selection(text_of(value));
      case p::kTextColour:
      case p::kBackground:
        return typed_.set_colours(as_int(values.read(p::kTextColour)),
                                  as_int(values.read(p::kBackground)));
      default:
        return;  // made with the field: multi-line, scroll bars, alignment, hide selection
    }
  }
  std::optional<Value> live_value(int property) const override {
    if (property == prop::edit_box::kText) return Value(to_utf8(typed_.text()));
    return std::nullopt;
  }
};

EditBoxShape edit_box_shape(const ElementDecl& element) {
  namespace p = prop::edit_box;
  const PropertyStore values(element.kind, element.properties);
  return {.multi_line = as_int(values.read(p::kMultiLine)) != 0,
          .scroll_bars = as_int(values.read(p::kScrollBars)),
          .alignment = as_int(values.read(p::kAlignment)),
          .hide_selection = as_int(values.read(p::kHideSelection)) != 0,
          .tab_stop = element.tab_stop};
}

}  // namespace

std::unique_ptr<NativeControl> create_win32_control(const ElementDecl& element, HWND parent,
                                                    ElementEvents& events, DecodeQueue& pipeline) {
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
    case Kind::Window:
    case Kind::CommonDialog:
      return nullptr;
  }
  return nullptr;
}

}  // namespace cp
