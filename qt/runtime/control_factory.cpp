/*
 * Makes the Qt control for one declared element and connects its events. make_control picks a
 * control class by the element's kind and creates its widget as a child of the parent;
 * create_control then sets the widget's place, focus, enabled state and visibility from the
 * declaration, and wire_extras adds picture dropping and a context menu. Each control class adapts
 * one widget to one view interface, turning strings, colour numbers and font looks into Qt values.
 * Every connection uses the control's receiver() as its context object, so Qt cuts the connection
 * when that object is deleted.
 */
#include "qt/runtime/control_factory.h"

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

// Code 1 gives centre and 2 gives right; any other code, such as 0, 3 or a negative number, gives
// left.
Qt::Alignment horizontal(int code) {
  return code == 1 ? Qt::AlignHCenter : code == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// Where a control's events go.
struct ControlWiring {
  // This is held by reference, and the lambdas in fire_on and wire_extras capture it by reference
  // too, so the ElementEvents object must outlive every connection made from this wiring.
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
    // The lambda copies the element number and event code but refers to the events object. Because
    // receiver() is the context object, the slot stops running once that object is destroyed, even
    // if the widget lives on.
    QObject::connect(widget_, signal, receiver(),
                     [&events = wiring.events, element = wiring.element, event] {
                       events.fire(element, event);
                     });
  }

  Widget* widget_;
};

QString text_of(const std::string& text) { return QString::fromStdString(text); }

// Each TextCopy becomes a resolved colour plus an offset, in the style's own order. For example, a
// copy with dx 1 and dy 2 is drawn at QPoint(1, 2) from the caption.
CaptionLook look_of(const CaptionStyle& style) {
  CaptionLook look{.font = realise_font(style.font),
                   .h_align = style.h_align,
                   .word_wrap = style.word_wrap,
                   .v_align = style.v_align};
  for (const TextCopy& copy : style.copies) {
    look.copies.push_back({resolve_colour(copy.colour), QPoint(copy.dx, copy.dy)});
  }
  return look;
}

// The view is reached through the PictureBoxView base. finish passes the scale on to the widget's
// finish_decoding and returns its result unchanged.
class PictureBoxControl : public ControlOf<PictureBox>, public PictureBoxView {
 public:
  using ControlOf::ControlOf;
  ControlView view() override { return static_cast<PictureBoxView*>(this); }
  bool finish(double scale) override { return widget_->finish_decoding(scale); }
  void show_still(const decode::Picture* still) override { widget_->show_still(still); }

  void set_border_style(int style) override { widget_->set_border_style(style); }
  void set_background(std::int32_t colour) override {
    widget_->set_background(resolve_colour(colour));
  }
  void set_picture(const SharedPicture& picture) override { widget_->set_picture(picture); }
  void set_display_mode(DisplayMode mode) override { widget_->set_display_mode(mode); }
  void set_animate(bool animate) override { widget_->set_animate(animate); }
};

// The caption setters of both label kinds.
template <typename Widget, typename View>
class CaptionControl : public ControlOf<Widget>, public View {
 public:
  using ControlOf<Widget>::ControlOf;
  // The cast picks the View base out of the two bases, so callers get the interface that matches
  // the widget kind.
  ControlView view() override { return static_cast<View*>(this); }

  void set_caption(const std::string& caption) override {
    // `this->` is needed because widget_ belongs to a base that depends on the template parameter;
    // without it, name lookup inside the template does not find the member.
    this->widget_->set_caption(text_of(caption));
  }
  void set_caption_style(const CaptionStyle& style) override {
    this->widget_->set_look(look_of(style));
  }
};

using TransparentLabelControl = CaptionControl<TransparentLabel, TransparentLabelView>;

// A label adds a background colour and a border style to the caption setters it shares with the
// transparent label.
class LabelControl : public CaptionControl<Label, LabelView> {
 public:
  using CaptionControl::CaptionControl;
  void set_background(std::int32_t colour) override {
    widget_->set_background(resolve_colour(colour));
  }
  void set_border_style(int style) override { widget_->set_border_style(style); }
};

class ButtonControl : public ControlOf<Button>, public ButtonView {
 public:
  ButtonControl(Button* button, const ControlWiring& wiring) : ControlOf(button) {
    // A click on the button is reported as kClicked for the element named in the wiring.
    fire_on(&QPushButton::clicked, wiring, event::kClicked);
  }
  ControlView view() override { return static_cast<ButtonView*>(this); }
  bool is_default_button() const override { return widget_->isDefault(); }

  void set_caption(const std::string& caption) override { widget_->setText(text_of(caption)); }
  void set_default(bool is_default) override { widget_->setDefault(is_default); }
  void set_alignment(int, int) override {}  // a push button's caption is always centred
  void set_font(const FontLook& font) override { widget_->setFont(realise_font(font)); }
};

class GroupBoxControl : public ControlOf<GroupBox>, public GroupBoxView {
 public:
  using ControlOf::ControlOf;
  ControlView view() override { return static_cast<GroupBoxView*>(this); }

  void set_caption(const std::string& caption) override { widget_->setTitle(text_of(caption)); }
  // Only the horizontal part of the alignment is set, through the same code mapping as the other
  // controls.
  void set_alignment(int h_align) override { widget_->setAlignment(horizontal(h_align)); }
  void set_font(const FontLook& font) override { widget_->setFont(realise_font(font)); }
  void set_colours(std::int32_t text, std::int32_t background) override {
    widget_->set_colours(resolve_colour(text), resolve_colour(background));
  }
};

class EditBoxControl : public ControlOf<EditBox>, public EditBoxView {
 public:
  EditBoxControl(EditBox* edit, const ControlWiring& wiring) : ControlOf(edit) {
    // Each EditBox::changed signal is reported as kTextChanged.
    fire_on(&EditBox::changed, wiring, event::kTextChanged);
  }
  ControlView view() override { return static_cast<EditBoxView*>(this); }

  void set_text(const std::string& text) override { widget_->set_text(text_of(text)); }
  void set_border_style(int style) override { widget_->set_border_style(style); }
  void set_font(const FontLook& font) override { widget_->setFont(realise_font(font)); }
  void set_max_bytes(int bytes) override { widget_->set_max_bytes(bytes); }
  void set_alignment(int h_align) override { widget_->setAlignment(horizontal(h_align)); }
  void set_input_mode(int mode, const std::string&) override {
    // Mode 1 makes the box read-only, and mode 2 masks the input while leaving it editable. Any
    // other mode is plain and editable. The string argument is ignored.
    widget_->setReadOnly(mode == 1);
    // Qt shows a password with its own mask character.
    widget_->setEchoMode(mode == 2 ? QLineEdit::Password : QLineEdit::Normal);
  }
  // No edit box converts case and no handler selects: the caret stays where the user puts it.
  void set_case_conversion(int) override {}
  void set_selection(int, int) override {}
  void replace_selection(const std::string&) override {}
  void set_colours(std::int32_t text, std::int32_t background) override {
    widget_->set_colours(resolve_colour(text), resolve_colour(background));
  }
  // The text is converted to UTF-8 through toStdString.
  std::string text() const override { return widget_->text().toStdString(); }
};

// Each widget is created with new under the parent, so the parent widget owns it in Qt's object
// tree. A window or a common dialog gets no control here.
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
  // Reached only by a kind value outside the enumerators the switch handles.
  return nullptr;
}

// Pictures dropped on the element, and its context menu.
void wire_extras(const ElementDecl& decl, QtControl& control, ElementEvents& events) {
  QWidget* widget = control.widget();
  if (decl.takes_pictures) {
    // DropTarget makes itself a QObject child of the widget, so it is deleted with the widget. It
    // delivers drops only while control.receiver() exists.
    new DropTarget(widget, control.receiver(),
                   [&events, number = decl.number](std::vector<PictureSource> sources) {
                     events.pictures(number, std::move(sources));
                   });
  }
  // A custom context menu policy is set only when the declaration lists menu items; otherwise the
  // widget keeps its default menu behaviour.
  if (!decl.menu.empty()) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, control.receiver(),
                     [&events, widget, number = decl.number](const QPoint& at) {
                       // The click position is relative to the widget and is mapped to screen
                       // coordinates. For example, (5, 5) in a widget whose top-left corner is at
                       // (100, 200) on screen is reported as (105, 205).
                       const QPoint global = widget->mapToGlobal(at);
                       events.menu(number, {global.x(), global.y()});
                     });
  }
}

}  // namespace

std::unique_ptr<QtControl> create_control(const ElementDecl& decl, QWidget* parent,
                                          ElementEvents& events, DecodeQueue& pipeline) {
  // The wiring carries the element's own number, so events from this control name it.
  auto control = make_control(decl.kind, parent, {events, decl.number}, pipeline);
  // A null result means the kind has no control, for example a common dialog; nothing else is set
  // up.
  if (!control) return nullptr;
  QWidget* widget = control->widget();
  // The geometry is in the parent widget's coordinates.
  widget->setGeometry(decl.place.left, decl.place.top, decl.place.width, decl.place.height);
  // A tab stop gets StrongFocus, which takes focus by both Tab and click. Any other element gets
  // no focus at all.
  widget->setFocusPolicy(decl.tab_stop ? Qt::StrongFocus : Qt::NoFocus);
  widget->setEnabled(!decl.disabled);
  widget->setVisible(decl.visible);
  // The extras are wired last, onto a widget that is already fully set up.
  wire_extras(decl, *control, events);
  return control;
}

}  // namespace cp
