// The one route from property numbers to the views' typed setters, against a view that records
// which setter each property reaches: a front end that implements the views cannot miss a
// property, and a property added to a kind cannot go unrouted.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/model/font.h"
#include "core/model/properties.h"
#include "core/model/property_route.h"

namespace cp::testing {
namespace {

// Every view at once, noting each setter called, with its arguments where they matter (calls),
// and with all of its arguments (given).
class RecordingView : public WindowView,
                      public PictureBoxView,
                      public TransparentLabelView,
                      public LabelView,
                      public ButtonView,
                      public GroupBoxView,
                      public EditBoxView {
 public:
  // One entry per setter call: the setter's name and the arguments the tests compare by text. A
  // caption_style entry carries only the text colour and the two alignments.
  std::vector<std::string> calls;
  // One entry per setter call: the setter's name followed by every argument it received, the form
  // in which each row's call is written.
  std::vector<std::string> given;

  // Hands the route the base matching the kind as a ControlView. Any kind not listed, window
  // included, falls to the group box view, so the tests send windows through the WindowView
  // overloads instead.
  ControlView of(Kind kind) {
    switch (kind) {
      case Kind::PictureBox:
        return static_cast<PictureBoxView*>(this);
      case Kind::TransparentLabel:
        return static_cast<TransparentLabelView*>(this);
      case Kind::Label:
        return static_cast<LabelView*>(this);
      case Kind::Button:
        return static_cast<ButtonView*>(this);
      case Kind::EditBox:
        return static_cast<EditBoxView*>(this);
      default:
        return static_cast<GroupBoxView*>(this);
    }
  }

  void set_title(const std::string& title) override { note("title", {title}); }
  void set_background(std::int32_t colour) override {
    note("background " + std::to_string(colour), {text(colour)});
  }
  void set_always_on_top(bool on_top) override { note("always_on_top", {text(on_top)}); }
  void set_movable(bool movable) override { note("movable", {text(movable)}); }
  void set_escape_closes(bool closes) override { note("escape_closes", {text(closes)}); }
  void set_border_style(int style) override { note("border_style", {text(style)}); }
  // Records the picture's bytes as text, so the picture row expects the bytes it was made from.
  void set_picture(const SharedPicture& picture) override { note("picture", {picture.text()}); }
  void set_display_mode(DisplayMode mode) override {
    note("display_mode", {text(static_cast<int>(mode))});
  }
  void set_animate(bool animate) override { note("animate", {text(animate)}); }
  void set_caption(const std::string& caption) override { note("caption " + caption, {caption}); }
  // The last copy is read as the text's own colour. With two or more copies, the first is the
  // effect's copy. given lists face, colour, effect copy, horizontal alignment, word wrap and
  // vertical alignment, the order of the style constants below.
  void set_caption_style(const CaptionStyle& style) override {
    note("caption_style " + std::to_string(style.copies.back().colour) + " " +
             std::to_string(style.h_align) + " " + std::to_string(style.v_align),
         {style.font.face, text(style.copies.back().colour), effect_copy(style),
          text(style.h_align), text(style.word_wrap), text(style.v_align)});
  }
  void set_default(bool is_default) override { note("default", {text(is_default)}); }
  // In the two-argument form, used by buttons, the call records both alignments. The one-argument
  // form, used by group and edit boxes, records only "alignment", so the call alone tells the two
  // apart.
  void set_alignment(int h_align, int v_align) override {
    note("alignment " + std::to_string(h_align) + " " + std::to_string(v_align),
         {text(h_align), text(v_align)});
  }
  void set_font(const FontLook& font) override { note("font", {font.face}); }
  void set_alignment(int alignment) override { note("alignment", {text(alignment)}); }
  void set_colours(std::int32_t text_colour, std::int32_t background) override {
    note("colours " + std::to_string(text_colour) + " " + std::to_string(background),
         {text(text_colour), text(background)});
  }
  void set_text(const std::string& typed) override { note("text", {typed}); }
  void set_max_bytes(int bytes) override { note("max_bytes", {text(bytes)}); }
  // The password is compared whole. The edit box rows expect "●" from the stored "●x", so the
  // route passes one whole character, several bytes in UTF-8, not the first byte.
  void set_input_mode(int mode, const std::string& password) override {
    note("input_mode " + std::to_string(mode) + " " + password, {text(mode), password});
  }
  void set_case_conversion(int conversion) override { note("case_conversion", {text(conversion)}); }
  void set_selection(int start, int length) override {
    note("selection " + std::to_string(start) + " " + std::to_string(length),
         {text(start), text(length)});
  }
  void replace_selection(const std::string& replacement) override {
    note("replace_selection", {replacement});
  }
  // A fixed text, so a value read back from the field through live_value is recognisable.
  std::string text() const override { return "typed"; }

 private:
  // Bool arguments reach this as 0 or 1, so flags are recorded as numbers.
  static std::string text(int value) { return std::to_string(value); }
  // The copy an effect draws under the text, as colour@right,down; "-" without one.
  static std::string effect_copy(const CaptionStyle& style) {
    // A style with fewer than two copies has no effect copy.
    if (style.copies.size() < 2) return "-";
    const TextCopy& copy = style.copies.front();
    return text(copy.colour) + "@" + text(copy.dx) + "," + text(copy.dy);
  }

  // `call` as the tests read it; the setter's name before it.
  void note(const std::string& call, const std::vector<std::string>& arguments) {
    calls.push_back(call);
    // The setter name is cut from the call at its first space. given therefore holds the call's
    // words only through the arguments passed in, not twice.
    std::string all = setter_of_call(call);
    for (const std::string& argument : arguments) all += " " + argument;
    given.push_back(all);
  }
  static std::string setter_of_call(const std::string& call) {
    return call.substr(0, call.find(' '));
  }
};

// The first word of a recorded call: the setter's name.
std::string setter_of(const std::string& call) { return call.substr(0, call.find(' ')); }

// Each property holds a value of its own, so that a setter given another property's value, or
// its arguments in another order, shows it.
struct Row {
  Kind kind;
  int property;
  Value own;
  const char* call;  // the setter and everything it is given; "" for a property no control shows
};

namespace w = prop::window;
namespace pb = prop::picture_box;
namespace tl = prop::transparent_label;
namespace l = prop::label;
namespace b = prop::button;
namespace g = prop::group_box;
namespace e = prop::edit_box;

// font, colour, effect (its copy: black two units right and down), horizontal alignment, word
// wrap, vertical alignment
constexpr const char* kTransparentLabelStyle = "caption_style 楷体记录 31 0@2,2 1 1 2";
// Each style text is built from its kind's rows. For the label: face 宋体记录, text colour 44, effect
// 3's copy, horizontal alignment 2, word wrap 1, vertical alignment 0. Changing any of those rows
// means changing this text.
constexpr const char* kLabelStyle = "caption_style 宋体记录 44 0@2,2 2 1 0";

// A font record of the face alone: the face tells one font property's value from another's.
std::string font_of(const char* face) { return font_bytes({.face = face}); }

// Each kind's rows follow the order kind_properties declares, which a test below checks. Rows that
// share a setter expect the same full call, because showing any one of them reads its partners
// from the store. So both edit box colour rows expect "colours 61 62", and both button alignments
// expect "alignment 2 0".
const Row kRows[] = {
    {Kind::Window, w::kTitle, "标题", "title 标题"},
    {Kind::Window, w::kBorderStyle, 4, ""},
    {Kind::Window, w::kBackground, 11, "background 11"},
    {Kind::Window, w::kBackdrop, "背景图", ""},
    {Kind::Window, w::kBackdropMode, 2, ""},
    {Kind::Window, w::kMusic, "音乐", ""},
    {Kind::Window, w::kMusicMode, 1, ""},
    {Kind::Window, w::kControlBox, 0, ""},
    {Kind::Window, w::kMaximiseButton, 1, ""},
    {Kind::Window, w::kMinimiseButton, 0, ""},
    {Kind::Window, w::kStartPosition, 3, ""},
    {Kind::Window, w::kMovable, 0, "movable 0"},
    {Kind::Window, w::kIcon, "图标", ""},
    {Kind::Window, w::kEnterMovesFocus, 1, ""},
    {Kind::Window, w::kEscCloses, 1, "escape_closes 1"},
    {Kind::Window, w::kF1OpensHelp, 1, ""},
    {Kind::Window, w::kHelpFile, "帮助", ""},
    {Kind::Window, w::kHelpContext, 12, ""},
    {Kind::Window, w::kInTaskbar, 0, ""},
    {Kind::Window, w::kFurtherOption1, 13, ""},
    {Kind::Window, w::kFurtherOption2, 14, ""},
    {Kind::Window, w::kAlwaysOnTop, 1, "always_on_top 1"},
    {Kind::Window, w::kFurtherOption3, 15, ""},
    {Kind::Window, w::kClassName, "类名", ""},
    {Kind::PictureBox, pb::kBorderStyle, 4, "border_style 4"},
    {Kind::PictureBox, pb::kBackground, 21, "background 21"},
    {Kind::PictureBox, pb::kPicture, SharedPicture(std::string_view("图片字节")),
     "picture 图片字节"},
    {Kind::PictureBox, pb::kDisplayMode, 1, "display_mode 1"},
    {Kind::PictureBox, pb::kAnimation, 0, "animate 0"},
    {Kind::PictureBox, pb::kSpareText1, "备用一", ""},
    {Kind::PictureBox, pb::kSpareText2, "备用二", ""},
    {Kind::TransparentLabel, tl::kCaption, "说明", "caption 说明"},
    {Kind::TransparentLabel, tl::kEffect, 3, kTransparentLabelStyle},
    {Kind::TransparentLabel, tl::kFont, font_of("楷体记录"), kTransparentLabelStyle},
    {Kind::TransparentLabel, tl::kTextColour, 31, kTransparentLabelStyle},
    {Kind::TransparentLabel, tl::kHAlign, 1, kTransparentLabelStyle},
    {Kind::TransparentLabel, tl::kWordWrap, 1, kTransparentLabelStyle},
    {Kind::TransparentLabel, tl::kVAlign, 2, kTransparentLabelStyle},
    {Kind::Label, l::kCaption, "标签", "caption 标签"},
    {Kind::Label, l::kEffect, 3, kLabelStyle},
    {Kind::Label, l::kBorderStyle, 6, "border_style 6"},
    {Kind::Label, l::kGradientBorderWidth, 9, ""},
    {Kind::Label, l::kGradientBorderColour1, 41, ""},
    {Kind::Label, l::kGradientBorderColour2, 42, ""},
    {Kind::Label, l::kGradientBorderColour3, 43, ""},
    {Kind::Label, l::kFont, font_of("宋体记录"), kLabelStyle},
    {Kind::Label, l::kTextColour, 44, kLabelStyle},
    {Kind::Label, l::kBackground, 45, "background 45"},
    {Kind::Label, l::kBackdrop, "底图", ""},
    {Kind::Label, l::kBackdropMode, 0, ""},
    {Kind::Label, l::kGradient, 5, ""},
    {Kind::Label, l::kGradientColour1, 46, ""},
    {Kind::Label, l::kGradientColour2, 47, ""},
    {Kind::Label, l::kGradientColour3, 48, ""},
    {Kind::Label, l::kHAlign, 2, kLabelStyle},
    {Kind::Label, l::kWordWrap, 1, kLabelStyle},
    {Kind::Label, l::kVAlign, 0, kLabelStyle},
    {Kind::Label, l::kSpareText1, "备用三", ""},
    {Kind::Label, l::kSpareText2, "备用四", ""},
    {Kind::Button, b::kPicture, "按钮图", ""},
    {Kind::Button, b::kType, 1, "default 1"},
    {Kind::Button, b::kCaption, "按钮", "caption 按钮"},
    {Kind::Button, b::kHAlign, 2, "alignment 2 0"},
    {Kind::Button, b::kVAlign, 0, "alignment 2 0"},
    {Kind::Button, b::kFont, font_of("按钮字体"), "font 按钮字体"},
    {Kind::GroupBox, g::kCaption, "分组", "caption 分组"},
    {Kind::GroupBox, g::kAlignment, 2, "alignment 2"},
    {Kind::GroupBox, g::kTextColour, 51, "colours 51 52"},
    {Kind::GroupBox, g::kBackground, 52, "colours 51 52"},
    {Kind::GroupBox, g::kFont, font_of("分组字体"), "font 分组字体"},
    {Kind::EditBox, e::kText, "文字", "text 文字"},
    {Kind::EditBox, e::kBorderStyle, 3, "border_style 3"},
    {Kind::EditBox, e::kTextColour, 61, "colours 61 62"},
    {Kind::EditBox, e::kBackground, 62, "colours 61 62"},
    {Kind::EditBox, e::kFont, font_of("编辑字体"), "font 编辑字体"},
    {Kind::EditBox, e::kHideSelection, 0, ""},
    {Kind::EditBox, e::kMaxLength, 7, "max_bytes 7"},
    {Kind::EditBox, e::kMultiLine, 1, ""},
    {Kind::EditBox, e::kScrollBars, 3, ""},
    {Kind::EditBox, e::kAlignment, 1, "alignment 1"},
    {Kind::EditBox, e::kInputMode, 2, "input_mode 2 ●"},
    {Kind::EditBox, e::kPasswordChar, "●x", "input_mode 2 ●"},
    {Kind::EditBox, e::kCaseConversion, 2, "case_conversion 2"},
    {Kind::EditBox, e::kSpinner, 1, ""},
    {Kind::EditBox, e::kSpinMinimum, 63, ""},
    {Kind::EditBox, e::kSpinMaximum, 64, ""},
    {Kind::EditBox, e::kSelectionStart, 5, "selection 5 4"},
    {Kind::EditBox, e::kSelectionLength, 4, "selection 5 4"},
    {Kind::EditBox, e::kSelectedText, "选中", "replace_selection 选中"},
    {Kind::EditBox, e::kSpareText1, "备用五", ""},
    {Kind::EditBox, e::kSpareText2, "备用六", ""},
};

// The kinds that have a view here; Kind::CommonDialog is not among them.
constexpr Kind kShownKinds[] = {Kind::Window, Kind::PictureBox, Kind::TransparentLabel, Kind::Label,
                                Kind::Button, Kind::GroupBox,   Kind::EditBox};

// The kind's properties, each holding the value of its own that its row gives it.
PropertyStore own_values(Kind kind) {
  std::vector<std::pair<int, Value>> values;
  for (const Row& row : kRows) {
    if (row.kind == kind) values.emplace_back(row.property, row.own);
  }
  // The first test checks that each property reads back exactly as its row gives it, so no row may
  // hold a value the store limits.
  return PropertyStore(kind, values);
}

// Shows one property on a fresh view. A window goes through the WindowView overload, which takes
// the store alone. Any other kind gets the property's value and the whole store, so a setter of
// several properties can read the others.
RecordingView shown(Kind kind, int property) {
  RecordingView view;
  const PropertyStore values = own_values(kind);
  if (kind == Kind::Window) {
    show_property(static_cast<WindowView&>(view), property, values);
  } else {
    show_property(view.of(kind), property, values.read(property), values);
  }
  return view;
}

// Shows each row's property alone. An empty call must reach no setter; any other call must reach
// exactly one, with the setter and the full argument list the row names.
TEST(PropertyRoute, EveryPropertyOfEveryKindReachesItsOneSetter) {
  for (const Row& row : kRows) {
    const RecordingView view = shown(row.kind, row.property);
    const auto& calls = view.calls;
    const std::string context = "kind " + std::to_string(static_cast<int>(row.kind)) +
                                " property " + std::to_string(row.property);
    // A row value the store limited or converted fails here, before it could show up as a wrong
    // setter argument.
    ASSERT_EQ(as_text(own_values(row.kind).read(row.property)), as_text(row.own)) << context;
    ASSERT_EQ(as_int(own_values(row.kind).read(row.property)), as_int(row.own)) << context;
    // An empty call string marks a property no control shows.
    if (*row.call == '\0') {
      EXPECT_TRUE(calls.empty()) << context;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << context;
    EXPECT_EQ(setter_of(calls.front()), setter_of(row.call)) << context;
    // With the values of the very properties it shows, in their places.
    EXPECT_EQ(view.given.front(), row.call) << context;
  }
}

// A control just made gets each of its setters once, with its own properties' values.
TEST(PropertyRoute, AControlMadeGetsEverySetterOnceWithItsPropertiesValues) {
  // For each kind, shows every property at once on a fresh view, as when a control is made.
  for (const Kind kind : kShownKinds) {
    RecordingView made;
    const PropertyStore values = own_values(kind);
    if (kind == Kind::Window) {
      show_all(static_cast<WindowView&>(made), values);
    } else {
      show_all(made.of(kind), values);
    }
    // The expected calls go through a set, which collapses rows sharing a setter. The recorded
    // ones go through a multiset, which keeps repeats. Together they require each setter to be
    // called exactly once, even when several of its properties hold values.
    std::set<std::string> setters;
    for (const Row& row : kRows) {
      if (row.kind == kind && *row.call != '\0') setters.insert(row.call);
    }
    EXPECT_EQ(std::multiset<std::string>(made.given.begin(), made.given.end()),
              std::multiset<std::string>(setters.begin(), setters.end()))
        << "kind " << static_cast<int>(kind);
  }
}

// A property added to a kind needs a row here and a place in the route.
TEST(PropertyRoute, TheRowsAndTheRouteNameEveryPropertyOfEveryKind) {
  // The rows, the declared numbers and the route's list must be equal vectors, so order and
  // repeats count as well as membership.
  for (const Kind kind : kShownKinds) {
    std::vector<int> declared;
    for (const PropertySpec& spec : kind_properties(kind)) declared.push_back(spec.number);
    std::vector<int> rows;
    for (const Row& row : kRows) {
      if (row.kind == kind) rows.push_back(row.property);
    }
    EXPECT_EQ(rows, declared) << "kind " << static_cast<int>(kind);
    EXPECT_EQ(routed_properties(kind), declared) << "kind " << static_cast<int>(kind);
  }
}

// A setter that takes several properties gets all of them from the element's values, whichever
// changed, and a new control gets each setter once.
TEST(PropertyRoute, SettersOfSeveralPropertiesReadThemAllAndAreCalledOnceAtTheStart) {
  // Each property shown shares its setter with one that only the store supplies. Text colour 255
  // joins the background, and input mode 2 joins the password character. Selection start 3 joins
  // the length, which is passed as Value(0) and is not in the store.
  PropertyStore edit(Kind::EditBox, {{e::kTextColour, Value(255)},
                                     {e::kBackground, Value(0xFFFFFF)},
                                     {e::kInputMode, Value(2)},
                                     {e::kPasswordChar, Value(std::string("●x"))},
                                     {e::kSelectionStart, Value(3)}});
  RecordingView view;
  show_property(view.of(Kind::EditBox), e::kBackground, edit.read(e::kBackground), edit);
  show_property(view.of(Kind::EditBox), e::kPasswordChar, edit.read(e::kPasswordChar), edit);
  show_property(view.of(Kind::EditBox), e::kSelectionLength, Value(0), edit);
  // 0xFFFFFF prints as 16777215.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"colours 255 16777215", "input_mode 2 ●", "selection 3 0"}));

  // Three properties of one setter hold values, yet show_all must call caption_style once, and no
  // call may appear twice.
  const PropertyStore label(Kind::Label,
                            {{l::kHAlign, Value(1)}, {l::kVAlign, Value(2)}, {l::kTextColour, 7}});
  RecordingView made;
  show_all(made.of(Kind::Label), label);
  EXPECT_EQ(std::count(made.calls.begin(), made.calls.end(), "caption_style 7 1 2"), 1);
  EXPECT_EQ(std::set<std::string>(made.calls.begin(), made.calls.end()).size(), made.calls.size());

  // Showing the vertical alignment alone still passes the horizontal one, 2, read from the store.
  const PropertyStore button(Kind::Button, {{b::kHAlign, Value(2)}, {b::kVAlign, Value(0)}});
  RecordingView pressed;
  show_property(pressed.of(Kind::Button), b::kVAlign, Value(0), button);
  EXPECT_EQ(pressed.calls, std::vector<std::string>{"alignment 2 0"});
}

// live_value reads back from the view only an edit box's text, here the recorder's fixed "typed".
// An edit box's font and a label's caption give an empty optional.
TEST(PropertyRoute, AnEditBoxTextIsReadFromTheFieldAndNothingElseIs) {
  RecordingView view;
  EXPECT_EQ(live_value(view.of(Kind::EditBox), e::kText),
            std::optional(Value(std::string("typed"))));
  EXPECT_FALSE(live_value(view.of(Kind::EditBox), e::kFont));
  EXPECT_FALSE(live_value(view.of(Kind::Label), l::kCaption));
}

// window_frame takes border style, always-on-top and taskbar presence from the window's store;
// InTaskbar 0 gives false. edit_box_shape takes alignment and multi-line from the element's
// properties, but tab_stop from the declaration's own field.
TEST(PropertyRoute, FramesAndEditFieldsAreMadeFromTheirDeclaredValues) {
  const WindowFrame frame = window_frame(PropertyStore(
      Kind::Window, {{w::kBorderStyle, Value(4)}, {w::kAlwaysOnTop, 1}, {w::kInTaskbar, 0}}));
  EXPECT_EQ(frame.border_style, 4);
  EXPECT_TRUE(frame.always_on_top);
  EXPECT_FALSE(frame.in_taskbar);
  ElementDecl field{.kind = Kind::EditBox, .number = 3, .tab_stop = true};
  field.properties = {{e::kAlignment, Value(2)}, {e::kMultiLine, Value(1)}};
  const EditBoxShape shape = edit_box_shape(field);
  EXPECT_EQ(shape.alignment, 2);
  EXPECT_TRUE(shape.multi_line);
  EXPECT_TRUE(shape.tab_stop);
}

}  // namespace
}  // namespace cp::testing
