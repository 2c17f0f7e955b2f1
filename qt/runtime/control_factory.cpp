#include "qt/runtime/control_factory.h"

#include "core/model/properties.h"
#include "qt/controls/button.h"
#include "qt/controls/edit_box.h"
#include "qt/controls/group_box.h"
#include "qt/controls/label.h"
#include "qt/preview/picture_box.h"
#include "qt/preview/transparent_label.h"
#include "qt/runtime/drop_target.h"
#include "qt/runtime/style.h"

namespace cp {
namespace {

QString text_of(const Value& value) { return QString::fromStdString(as_text(value)); }
QColor colour_of(const Value& value) { return resolve_colour(as_int(value)); }

Qt::Alignment horizontal(int code) {
  return code == 1 ? Qt::AlignHCenter : code == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// Where a control's events go.
struct ControlWiring {
  ElementEvents& events;
  ElementNumber element;
};

template <typename Widget>
class ControlOf : public QtControl {
 public:
  explicit ControlOf(Widget* widget) : QtControl(widget), widget_(widget) {}

 protected:
  // The element's event fires whenever the widget sends the signal, as long as the control
  // lives.
  template <typename Signal>
  void fire_on(Signal signal, const ControlWiring& wiring, int event) {
    QObject::connect(widget_, signal, receiver(),
                     [&events = wiring.events, element = wiring.element, event] {
                       events.fire(element, event);
                     });
  }

  Widget* widget_;
};

class PictureBoxControl : public ControlOf<PictureBox> {
 public:
  using ControlOf::ControlOf;
  bool finish(double scale) override { return widget_->finish_decoding(scale); }
  void show_still(const decode::Picture* still) override { widget_->show_still(still); }
  void apply(int property, const Value& value, const PropertyStore&) override {
    namespace p = prop::picture_box;
    switch (property) {
      case p::kBorderStyle:
        return widget_->set_border_style(as_int(value));
      case p::kBackground:
        return widget_->set_background(colour_of(value));
      case p::kPicture:
        return widget_->set_picture(as_picture(value));
      case p::kDisplayMode:
        return widget_->set_display_mode(static_cast<DisplayMode>(as_int(value)));
      case p::kAnimation:
        return widget_->set_animate(as_int(value) != 0);
      default:
        return;
    }
  }
};

// Returns whether the property was a caption property.
bool apply_caption(CaptionWidget& widget, const prop::CaptionNumbers& numbers, int property,
                   const Value& value, const PropertyStore& values) {
  if (property == numbers.caption) return widget.set_caption(text_of(value)), true;
  if (property == numbers.effect) return widget.set_effect(as_int(value)), true;
  if (property == numbers.font) return widget.set_caption_font(realise_font(value)), true;
  if (property == numbers.colour) return widget.set_caption_colour(colour_of(value)), true;
  if (property == numbers.word_wrap) return widget.set_word_wrap(as_int(value) == 1), true;
  if (property != numbers.h_align && property != numbers.v_align) return false;
  widget.set_alignment(as_int(values.read(numbers.h_align)), as_int(values.read(numbers.v_align)));
  return true;
}

class TransparentLabelControl : public ControlOf<TransparentLabel> {
 public:
  using ControlOf::ControlOf;
  void apply(int property, const Value& value, const PropertyStore& values) override {
    apply_caption(*widget_, prop::kTransparentLabelCaption, property, value, values);
  }
};

class LabelControl : public ControlOf<Label> {
 public:
  using ControlOf::ControlOf;
  void apply(int property, const Value& value, const PropertyStore& values) override {
    if (apply_caption(*widget_, prop::kLabelCaption, property, value, values)) return;
    if (property == prop::label::kBackground) widget_->set_background(colour_of(value));
    // Borders, gradients and backdrops are not drawn.
  }
};

class ButtonControl : public ControlOf<Button> {
 public:
  ButtonControl(Button* button, const ControlWiring& wiring) : ControlOf(button) {
    fire_on(&QPushButton::clicked, wiring, event::kClicked);
  }
  bool is_default_button() const override { return widget_->isDefault(); }
  void apply(int property, const Value& value, const PropertyStore&) override {
    namespace p = prop::button;
    switch (property) {
      case p::kCaption:
        return widget_->setText(text_of(value));
      case p::kType:
        return widget_->setDefault(as_int(value) == 1);
      case p::kFont:
        return widget_->setFont(realise_font(value));
      default:
        return;  // the caption is always centred; no button shows a picture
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
        return widget_->setTitle(text_of(value));
      case p::kAlignment:
        return widget_->setAlignment(horizontal(as_int(value)));
      case p::kFont:
        return widget_->setFont(realise_font(value));
      case p::kTextColour:
      case p::kBackground:
        return widget_->set_colours(colour_of(values.read(p::kTextColour)),
                                    colour_of(values.read(p::kBackground)));
      default:
        return;
    }
  }
};

class EditBoxControl : public ControlOf<EditBox> {
 public:
  EditBoxControl(EditBox* edit, const ControlWiring& wiring) : ControlOf(edit) {
    fire_on(&EditBox::changed, wiring, event::kTextChanged);
  }
  void apply(int property, const Value& value, const PropertyStore& values) override {
    namespace p = prop::edit_box;
    switch (property) {
      case p::kText:
        return widget_->set_text(text_of(value));
      case p::kBorderStyle:
        return widget_->set_border_style(as_int(value));
      case p::kFont:
        return widget_->setFont(realise_font(value));
      case p::kMaxLength:
        return widget_->set_max_bytes(as_int(value));
      case p::kAlignment:
        return widget_->setAlignment(horizontal(as_int(value)));
      case p::kInputMode:
        widget_->setReadOnly(as_int(value) == 1);
        return widget_->setEchoMode(as_int(value) == 2 ? QLineEdit::Password : QLineEdit::Normal);
      case p::kTextColour:
      case p::kBackground:
        return widget_->set_colours(colour_of(values.read(p::kTextColour)),
                                    colour_of(values.read(p::kBackground)));
      default:
        return;  // spinners, filters and case conversion are not used by any window
    }
  }
  std::optional<Value> live_value(int property) const override {
    if (property == prop::edit_box::kText) return Value(widget_->text().toStdString());
    return std::nullopt;
  }
};

std::unique_ptr<QtControl> make_control(Kind kind, QWidget* parent, const ControlWiring& wiring,
                                        DecodeQueue& pipeline) {
  switch (kind) {
    case Kind::PictureBox:
      return std::make_unique<PictureBoxControl>(new PictureBox(parent, pipeline));
    case Kind::TransparentLabel:
      return std::make_unique<TransparentLabelControl>(new TransparentLabel(parent));
    case Kind::Label:
      return std::make_unique<LabelControl>(new Label(parent));
    case Kind::Button:
      return std::make_unique<ButtonControl>(new Button(parent), wiring);
    case Kind::EditBox:
      return std::make_unique<EditBoxControl>(new EditBox(parent), wiring);
    case Kind::GroupBox:
      return std::make_unique<GroupBoxControl>(new GroupBox(parent));
    case Kind::Window:
    case Kind::CommonDialog:
      return nullptr;
  }
  return nullptr;
}

// Pictures dropped on the element, and its context menu.
void wire_extras(const ElementDecl& decl, QtControl& control, ElementEvents& events) {
  QWidget* widget = control.widget();
  if (decl.takes_pictures) {
    new DropTarget(widget, control.receiver(),
                   [&events, number = decl.number](std::vector<PictureSource> sources) {
                     events.pictures(number, std::move(sources));
                   });
  }
  if (!decl.menu.empty()) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, control.receiver(),
                     [&events, widget, number = decl.number](const QPoint& at) {
                       const QPoint global = widget->mapToGlobal(at);
                       events.menu(number, {global.x(), global.y()});
                     });
  }
}

}  // namespace

std::unique_ptr<QtControl> create_control(const ElementDecl& decl, QWidget* parent,
                                          ElementEvents& events, DecodeQueue& pipeline) {
  auto control = make_control(decl.kind, parent, {events, decl.number}, pipeline);
  if (!control) return nullptr;
  QWidget* widget = control->widget();
  widget->setGeometry(decl.place.left, decl.place.top, decl.place.width, decl.place.height);
  widget->setFocusPolicy(decl.tab_stop ? Qt::StrongFocus : Qt::NoFocus);
  widget->setEnabled(!decl.disabled);
  widget->setVisible(decl.visible);
  wire_extras(decl, *control, events);
  return control;
}

}  // namespace cp
