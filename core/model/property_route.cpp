/*
 * Routes a property change to a control's view. Each view type has a constant table that pairs
 * property numbers with a setter, or with none where no control shows the property. show finds the
 * first entry with the number by a linear search and calls its setter. show_every walks the table
 * in order and calls each distinct setter once, with values read from the store. The public
 * functions unpack the ControlView variant to pick the typed overload, routed_properties lists a
 * kind's table numbers, and window_frame and edit_box_shape gather what a window or edit field is
 * created with.
 */
#include "core/model/property_route.h"

#include <algorithm>
#include <vector>

#include "core/model/properties.h"
#include "core/model/text.h"

namespace cp {
namespace {

// A setter as the route calls it: the view, the value to show, and the element's values for a
// setter that takes other properties too. Null for a property that no control shows.
template <typename View>
using Setter = void (*)(View&, const Value&, const PropertyStore&);

// One table entry. show_every tells setters apart by this pointer, so properties that share one
// setter instance are shown by a single call.
template <typename View>
struct Route {
  int property;
  Setter<View> show = nullptr;
};

// Setters of one property, by what it holds.
template <typename View, auto set>
void show_text(View& view, const Value& value, const PropertyStore&) {
  (view.*set)(as_text(value));
}
// A value that is not an integer reaches the setter as 0, since as_int falls back to 0.
template <typename View, auto set>
void show_integer(View& view, const Value& value, const PropertyStore&) {
  (view.*set)(as_int(value));
}
// Any nonzero integer shows as true, so 2 sets the flag just as 1 does.
template <typename View, auto set>
void show_nonzero(View& view, const Value& value, const PropertyStore&) {
  (view.*set)(as_int(value) != 0);
}

// Setters that take several properties, read whole from the element's values.
template <typename View, const prop::CaptionNumbers& numbers>
void show_caption_style(View& view, const Value&, const PropertyStore& values) {
  // The value passed in is ignored and every part comes from the store, so the result is the same
  // whichever grouped property triggered the call. Word wrap here is true only for exactly 1, so 2
  // turns it off, unlike show_nonzero.
  view.set_caption_style(caption_style({.font = as_text(values.read(numbers.font)),
                                        .colour = as_int(values.read(numbers.colour)),
                                        .effect = as_int(values.read(numbers.effect)),
                                        .h_align = as_int(values.read(numbers.h_align)),
                                        .word_wrap = as_int(values.read(numbers.word_wrap)) == 1,
                                        .v_align = as_int(values.read(numbers.v_align))}));
}
// The font text goes through font_look before it reaches the setter.
template <typename View, auto set>
void show_font(View& view, const Value& value, const PropertyStore&) {
  (view.*set)(font_look(as_text(value)));
}
// The two property numbers are template arguments, so each view gets its own instance and pointer,
// which show_every treats as one setter for both colours.
template <typename View, int text_colour, int background>
void show_colours(View& view, const Value&, const PropertyStore& values) {
  view.set_colours(as_int(values.read(text_colour)), as_int(values.read(background)));
}

namespace w = prop::window;
// Entries without a setter are still listed so that routed_properties reports them; border style,
// control box, both buttons and taskbar presence are read by window_frame instead.
constexpr Route<WindowView> kWindowRoutes[] = {
    {w::kTitle, show_text<WindowView, &WindowView::set_title>},
    {w::kBorderStyle},  // the frame is fixed at creation (window_frame)
    {w::kBackground, show_integer<WindowView, &WindowView::set_background>},
    {w::kBackdrop},
    {w::kBackdropMode},
    {w::kMusic},
    {w::kMusicMode},
    {w::kControlBox},
    {w::kMaximiseButton},
    {w::kMinimiseButton},
    {w::kStartPosition},  // where the host places the window
    {w::kMovable, show_nonzero<WindowView, &WindowView::set_movable>},
    {w::kIcon},
    {w::kEnterMovesFocus},  // the host moves the focus
    {w::kEscCloses, show_nonzero<WindowView, &WindowView::set_escape_closes>},
    {w::kF1OpensHelp},
    {w::kHelpFile},
    {w::kHelpContext},
    {w::kInTaskbar},
    {w::kFurtherOption1},
    {w::kFurtherOption2},
    {w::kAlwaysOnTop, show_nonzero<WindowView, &WindowView::set_always_on_top>},
    {w::kFurtherOption3},
    {w::kClassName},
};

namespace pb = prop::picture_box;
// The picture route goes through as_picture, so a value held as text bytes becomes a new picture
// made from them.
constexpr Route<PictureBoxView> kPictureBoxRoutes[] = {
    {pb::kBorderStyle, show_integer<PictureBoxView, &PictureBoxView::set_border_style>},
    {pb::kBackground, show_integer<PictureBoxView, &PictureBoxView::set_background>},
    {pb::kPicture, [](PictureBoxView& view, const Value& value,
                      const PropertyStore&) { view.set_picture(as_picture(value)); }},
    {pb::kDisplayMode,
     [](PictureBoxView& view, const Value& value, const PropertyStore&) {
       // The stored integer is cast straight to DisplayMode, so the numbers kept must match that
       // enum's values.
       view.set_display_mode(static_cast<DisplayMode>(as_int(value)));
     }},
    {pb::kAnimation, show_nonzero<PictureBoxView, &PictureBoxView::set_animate>},
    {pb::kSpareText1},
    {pb::kSpareText2},
};

namespace tl = prop::transparent_label;
// Named once so that the six style properties point to the same function, and show_every calls it
// a single time.
constexpr Setter<TransparentLabelView> kTransparentLabelStyle =
    show_caption_style<TransparentLabelView, prop::kTransparentLabelCaption>;
constexpr Route<TransparentLabelView> kTransparentLabelRoutes[] = {
    {tl::kCaption, show_text<TransparentLabelView, &TransparentLabelView::set_caption>},
    {tl::kEffect, kTransparentLabelStyle},
    {tl::kFont, kTransparentLabelStyle},
    {tl::kTextColour, kTransparentLabelStyle},
    {tl::kHAlign, kTransparentLabelStyle},
    {tl::kWordWrap, kTransparentLabelStyle},
    {tl::kVAlign, kTransparentLabelStyle},
};

namespace l = prop::label;
// As for transparent labels: one pointer shared by the six caption-style properties.
constexpr Setter<LabelView> kLabelStyle = show_caption_style<LabelView, prop::kLabelCaption>;
constexpr Route<LabelView> kLabelRoutes[] = {
    {l::kCaption, show_text<LabelView, &LabelView::set_caption>},
    {l::kEffect, kLabelStyle},
    {l::kBorderStyle, show_integer<LabelView, &LabelView::set_border_style>},
    {l::kGradientBorderWidth},  // gradients and backdrops are used by no label
    {l::kGradientBorderColour1},
    {l::kGradientBorderColour2},
    {l::kGradientBorderColour3},
    {l::kFont, kLabelStyle},
    {l::kTextColour, kLabelStyle},
    {l::kBackground, show_integer<LabelView, &LabelView::set_background>},
    {l::kBackdrop},
    {l::kBackdropMode},
    {l::kGradient},
    {l::kGradientColour1},
    {l::kGradientColour2},
    {l::kGradientColour3},
    {l::kHAlign, kLabelStyle},
    {l::kWordWrap, kLabelStyle},
    {l::kVAlign, kLabelStyle},
    {l::kSpareText1},
    {l::kSpareText2},
};

namespace b = prop::button;
// Both alignments are read from the store and set together, so the route for either property shows
// the pair.
void show_button_alignment(ButtonView& view, const Value&, const PropertyStore& values) {
  view.set_alignment(as_int(values.read(b::kHAlign)), as_int(values.read(b::kVAlign)));
}
// The button becomes the default only for a type of exactly 1.
constexpr Route<ButtonView> kButtonRoutes[] = {
    {b::kPicture},  // no button shows a picture
    {b::kType, [](ButtonView& view, const Value& value,
                  const PropertyStore&) { view.set_default(as_int(value) == 1); }},
    {b::kCaption, show_text<ButtonView, &ButtonView::set_caption>},
    {b::kHAlign, show_button_alignment},
    {b::kVAlign, show_button_alignment},
    {b::kFont, show_font<ButtonView, &ButtonView::set_font>},
};

namespace g = prop::group_box;
// Shared by the text colour and background routes so that show_every calls it once.
constexpr Setter<GroupBoxView> kGroupBoxColours =
    show_colours<GroupBoxView, g::kTextColour, g::kBackground>;
constexpr Route<GroupBoxView> kGroupBoxRoutes[] = {
    {g::kCaption, show_text<GroupBoxView, &GroupBoxView::set_caption>},
    {g::kAlignment, show_integer<GroupBoxView, &GroupBoxView::set_alignment>},
    {g::kTextColour, kGroupBoxColours},
    {g::kBackground, kGroupBoxColours},
    {g::kFont, show_font<GroupBoxView, &GroupBoxView::set_font>},
};

namespace e = prop::edit_box;
constexpr Setter<EditBoxView> kEditBoxColours =
    show_colours<EditBoxView, e::kTextColour, e::kBackground>;
// The password character is the first whole UTF-8 character of kPasswordChar's text, and an empty
// text gives "*". For example, "ab" passes "a", and a 3-byte character passes all 3 bytes.
void show_input_mode(EditBoxView& view, const Value&, const PropertyStore& values) {
  const std::string password = as_text(values.read(e::kPasswordChar));
  // These views point into password; the std::string built below copies the bytes while password
  // is still alive.
  const auto first = characters(password);  // views into password
  view.set_input_mode(as_int(values.read(e::kInputMode)),
                      first.empty() ? std::string("*") : std::string(first.front()));
}
void show_selection(EditBoxView& view, const Value&, const PropertyStore& values) {
  view.set_selection(as_int(values.read(e::kSelectionStart)),
                     as_int(values.read(e::kSelectionLength)));
}
// Table order is the order in which show_every calls setters. The selection is set before
// replace_selection receives kSelectedText, and kInputMode's entry comes first for the setter it
// shares with kPasswordChar.
constexpr Route<EditBoxView> kEditBoxRoutes[] = {
    {e::kText, show_text<EditBoxView, &EditBoxView::set_text>},
    {e::kBorderStyle, show_integer<EditBoxView, &EditBoxView::set_border_style>},
    {e::kTextColour, kEditBoxColours},
    {e::kBackground, kEditBoxColours},
    {e::kFont, show_font<EditBoxView, &EditBoxView::set_font>},
    {e::kHideSelection},  // made with the field (edit_box_shape)
    {e::kMaxLength, show_integer<EditBoxView, &EditBoxView::set_max_bytes>},
    {e::kMultiLine},   // made with the field
    {e::kScrollBars},  // made with the field
    {e::kAlignment, show_integer<EditBoxView, &EditBoxView::set_alignment>},
    {e::kInputMode, show_input_mode},
    {e::kPasswordChar, show_input_mode},
    {e::kCaseConversion, show_integer<EditBoxView, &EditBoxView::set_case_conversion>},
    {e::kSpinner},  // spinners are used by no edit box
    {e::kSpinMinimum},
    {e::kSpinMaximum},
    {e::kSelectionStart, show_selection},
    {e::kSelectionLength, show_selection},
    {e::kSelectedText, show_text<EditBoxView, &EditBoxView::replace_selection>},
    {e::kSpareText1},
    {e::kSpareText2},
};

// Each overload picks a table by the pointer's static type alone. The pointer is never read, so
// numbers_of can pass a null one.
std::span<const Route<WindowView>> routes_of(WindowView*) { return kWindowRoutes; }
std::span<const Route<PictureBoxView>> routes_of(PictureBoxView*) { return kPictureBoxRoutes; }
std::span<const Route<TransparentLabelView>> routes_of(TransparentLabelView*) {
  return kTransparentLabelRoutes;
}
std::span<const Route<LabelView>> routes_of(LabelView*) { return kLabelRoutes; }
std::span<const Route<ButtonView>> routes_of(ButtonView*) { return kButtonRoutes; }
std::span<const Route<GroupBoxView>> routes_of(GroupBoxView*) { return kGroupBoxRoutes; }
std::span<const Route<EditBoxView>> routes_of(EditBoxView*) { return kEditBoxRoutes; }

// The first entry with the number wins; a number not in the table, or one whose entry has no
// setter, does nothing.
template <typename View>
void show(View& view, int property, const Value& value, const PropertyStore& values) {
  const auto routes = routes_of(&view);
  const auto route = std::find_if(routes.begin(), routes.end(), [property](const Route<View>& r) {
    return r.property == property;
  });
  if (route != routes.end() && route->show) route->show(view, value, values);
}

// A setter that takes several properties is called once, at the first of them.
template <typename View>
void show_every(View& view, const PropertyStore& values) {
  // Holds the setters already called. For a label, kEffect's entry calls the style setter, and the
  // later font, colour and alignment entries skip it.
  std::vector<Setter<View>> called;
  for (const Route<View>& route : routes_of(&view)) {
    if (!route.show || std::find(called.begin(), called.end(), route.show) != called.end()) {
      continue;
    }
    called.push_back(route.show);
    // The setter gets the stored value of the first property routed to it; grouped setters ignore
    // that value and read the store themselves.
    route.show(view, values.read(route.property), values);
  }
}

// Lists every entry's number in table order, entries with no setter included.
template <typename View>
std::vector<int> numbers_of() {
  std::vector<int> numbers;
  for (const Route<View>& route : routes_of(static_cast<View*>(nullptr))) {
    numbers.push_back(route.property);
  }
  return numbers;
}

}  // namespace

// The variant holds a pointer to one view type, and visit calls the show instance for that type.
void show_property(ControlView view, int property, const Value& value,
                   const PropertyStore& values) {
  std::visit([&](auto* typed) { show(*typed, property, value, values); }, view);
}

// This overload reads the value from the store itself, so no decoded form can be passed in.
void show_property(WindowView& view, int property, const PropertyStore& values) {
  show(view, property, values.read(property), values);
}

void show_all(ControlView view, const PropertyStore& values) {
  std::visit([&](auto* typed) { show_every(*typed, values); }, view);
}

void show_all(WindowView& view, const PropertyStore& values) { show_every(view, values); }

// Only an edit box's kText is read back from the view; any other view or property gives nothing.
std::optional<Value> live_value(ControlView view, int property) {
  auto* const* edit = std::get_if<EditBoxView*>(&view);
  if (!edit || property != e::kText) return std::nullopt;
  return Value((*edit)->text());
}

// Each flag is true for any nonzero value, and the border style passes as the raw integer.
WindowFrame window_frame(const PropertyStore& values) {
  return {.border_style = as_int(values.read(w::kBorderStyle)),
          .control_box = as_int(values.read(w::kControlBox)) != 0,
          .minimise_button = as_int(values.read(w::kMinimiseButton)) != 0,
          .maximise_button = as_int(values.read(w::kMaximiseButton)) != 0,
          .always_on_top = as_int(values.read(w::kAlwaysOnTop)) != 0,
          .in_taskbar = as_int(values.read(w::kInTaskbar)) != 0};
}

// A store is built from the declaration, so missing properties take their starting values and
// declared ones are limited before they are read. The tab stop comes from the element itself.
EditBoxShape edit_box_shape(const ElementDecl& element) {
  const PropertyStore values(element.kind, element.properties);
  return {.multi_line = as_int(values.read(e::kMultiLine)) != 0,
          .scroll_bars = as_int(values.read(e::kScrollBars)),
          .alignment = as_int(values.read(e::kAlignment)),
          .hide_selection = as_int(values.read(e::kHideSelection)) != 0,
          .tab_stop = element.tab_stop};
}

// The common dialog has no table and lists nothing.
std::vector<int> routed_properties(Kind kind) {
  switch (kind) {
    case Kind::Window:
      return numbers_of<WindowView>();
    case Kind::PictureBox:
      return numbers_of<PictureBoxView>();
    case Kind::TransparentLabel:
      return numbers_of<TransparentLabelView>();
    case Kind::Label:
      return numbers_of<LabelView>();
    case Kind::Button:
      return numbers_of<ButtonView>();
    case Kind::EditBox:
      return numbers_of<EditBoxView>();
    case Kind::GroupBox:
      return numbers_of<GroupBoxView>();
    case Kind::CommonDialog:
      return {};  // a common dialog is shown by the handlers through the platform layer
  }
  // Reached only for a Kind value outside the listed cases.
  return {};
}

}  // namespace cp
