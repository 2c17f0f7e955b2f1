// The one route from property numbers to the views' typed setters, against a view that records
// which setter each property reaches: a front end that implements the views cannot miss a
// property, and a property added to a kind cannot go unrouted.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/model/properties.h"
#include "core/model/property_route.h"

namespace cp::testing {
namespace {

// Every view at once, noting each setter called, with its arguments where they matter.
class RecordingView : public WindowView,
                      public PictureBoxView,
                      public TransparentLabelView,
                      public LabelView,
                      public ButtonView,
                      public GroupBoxView,
                      public EditBoxView {
 public:
  std::vector<std::string> calls;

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

  void set_title(const std::string&) override { note("title"); }
  void set_background(std::int32_t colour) override { note("background", colour); }
  void set_always_on_top(bool) override { note("always_on_top"); }
  void set_movable(bool) override { note("movable"); }
  void set_escape_closes(bool) override { note("escape_closes"); }
  void set_border_style(int) override { note("border_style"); }
  void set_picture(const SharedPicture&) override { note("picture"); }
  void set_display_mode(DisplayMode) override { note("display_mode"); }
  void set_animate(bool) override { note("animate"); }
  void set_caption(const std::string& caption) override { note("caption " + caption); }
  void set_caption_style(const CaptionStyle& style) override {
    note("caption_style " + std::to_string(style.copies.back().colour) + " " +
         std::to_string(style.h_align) + " " + std::to_string(style.v_align));
  }
  void set_default(bool) override { note("default"); }
  void set_alignment(int h_align, int v_align) override {
    note("alignment " + std::to_string(h_align) + " " + std::to_string(v_align));
  }
  void set_font(const FontLook&) override { note("font"); }
  void set_alignment(int) override { note("alignment"); }
  void set_colours(std::int32_t text, std::int32_t background) override {
    note("colours " + std::to_string(text) + " " + std::to_string(background));
  }
  void set_text(const std::string&) override { note("text"); }
  void set_max_bytes(int) override { note("max_bytes"); }
  void set_input_mode(int mode, const std::string& password) override {
    note("input_mode " + std::to_string(mode) + " " + password);
  }
  void set_case_conversion(int) override { note("case_conversion"); }
  void set_selection(int start, int length) override {
    note("selection " + std::to_string(start) + " " + std::to_string(length));
  }
  void replace_selection(const std::string&) override { note("replace_selection"); }
  std::string text() const override { return "typed"; }

 private:
  void note(const std::string& call) { calls.push_back(call); }
  void note(const std::string& call, std::int32_t value) {
    calls.push_back(call + " " + std::to_string(value));
  }
};

// The first word of a recorded call: the setter's name.
std::string setter_of(const std::string& call) { return call.substr(0, call.find(' ')); }

struct Row {
  Kind kind;
  int property;
  const char* setter;  // "" for a property that no control shows
};

namespace w = prop::window;
namespace pb = prop::picture_box;
namespace tl = prop::transparent_label;
namespace l = prop::label;
namespace b = prop::button;
namespace g = prop::group_box;
namespace e = prop::edit_box;

constexpr Row kRows[] = {
    {Kind::Window, w::kTitle, "title"},
    {Kind::Window, w::kBorderStyle, ""},
    {Kind::Window, w::kBackground, "background"},
    {Kind::Window, w::kBackdrop, ""},
    {Kind::Window, w::kBackdropMode, ""},
    {Kind::Window, w::kMusic, ""},
    {Kind::Window, w::kMusicMode, ""},
    {Kind::Window, w::kControlBox, ""},
    {Kind::Window, w::kMaximiseButton, ""},
    {Kind::Window, w::kMinimiseButton, ""},
    {Kind::Window, w::kStartPosition, ""},
    {Kind::Window, w::kMovable, "movable"},
    {Kind::Window, w::kIcon, ""},
    {Kind::Window, w::kEnterMovesFocus, ""},
    {Kind::Window, w::kEscCloses, "escape_closes"},
    {Kind::Window, w::kF1OpensHelp, ""},
    {Kind::Window, w::kHelpFile, ""},
    {Kind::Window, w::kHelpContext, ""},
    {Kind::Window, w::kInTaskbar, ""},
    {Kind::Window, w::kFurtherOption1, ""},
    {Kind::Window, w::kFurtherOption2, ""},
    {Kind::Window, w::kAlwaysOnTop, "always_on_top"},
    {Kind::Window, w::kFurtherOption3, ""},
    {Kind::Window, w::kClassName, ""},
    {Kind::PictureBox, pb::kBorderStyle, "border_style"},
    {Kind::PictureBox, pb::kBackground, "background"},
    {Kind::PictureBox, pb::kPicture, "picture"},
    {Kind::PictureBox, pb::kDisplayMode, "display_mode"},
    {Kind::PictureBox, pb::kAnimation, "animate"},
    {Kind::PictureBox, pb::kSpareText1, ""},
    {Kind::PictureBox, pb::kSpareText2, ""},
    {Kind::TransparentLabel, tl::kCaption, "caption"},
    {Kind::TransparentLabel, tl::kEffect, "caption_style"},
    {Kind::TransparentLabel, tl::kFont, "caption_style"},
    {Kind::TransparentLabel, tl::kTextColour, "caption_style"},
    {Kind::TransparentLabel, tl::kHAlign, "caption_style"},
    {Kind::TransparentLabel, tl::kWordWrap, "caption_style"},
    {Kind::TransparentLabel, tl::kVAlign, "caption_style"},
    {Kind::Label, l::kCaption, "caption"},
    {Kind::Label, l::kEffect, "caption_style"},
    {Kind::Label, l::kBorderStyle, "border_style"},
    {Kind::Label, l::kGradientBorderWidth, ""},
    {Kind::Label, l::kGradientBorderColour1, ""},
    {Kind::Label, l::kGradientBorderColour2, ""},
    {Kind::Label, l::kGradientBorderColour3, ""},
    {Kind::Label, l::kFont, "caption_style"},
    {Kind::Label, l::kTextColour, "caption_style"},
    {Kind::Label, l::kBackground, "background"},
    {Kind::Label, l::kBackdrop, ""},
    {Kind::Label, l::kBackdropMode, ""},
    {Kind::Label, l::kGradient, ""},
    {Kind::Label, l::kGradientColour1, ""},
    {Kind::Label, l::kGradientColour2, ""},
    {Kind::Label, l::kGradientColour3, ""},
    {Kind::Label, l::kHAlign, "caption_style"},
    {Kind::Label, l::kWordWrap, "caption_style"},
    {Kind::Label, l::kVAlign, "caption_style"},
    {Kind::Label, l::kSpareText1, ""},
    {Kind::Label, l::kSpareText2, ""},
    {Kind::Button, b::kPicture, ""},
    {Kind::Button, b::kType, "default"},
    {Kind::Button, b::kCaption, "caption"},
    {Kind::Button, b::kHAlign, "alignment"},
    {Kind::Button, b::kVAlign, "alignment"},
    {Kind::Button, b::kFont, "font"},
    {Kind::GroupBox, g::kCaption, "caption"},
    {Kind::GroupBox, g::kAlignment, "alignment"},
    {Kind::GroupBox, g::kTextColour, "colours"},
    {Kind::GroupBox, g::kBackground, "colours"},
    {Kind::GroupBox, g::kFont, "font"},
    {Kind::EditBox, e::kText, "text"},
    {Kind::EditBox, e::kBorderStyle, "border_style"},
    {Kind::EditBox, e::kTextColour, "colours"},
    {Kind::EditBox, e::kBackground, "colours"},
    {Kind::EditBox, e::kFont, "font"},
    {Kind::EditBox, e::kHideSelection, ""},
    {Kind::EditBox, e::kMaxLength, "max_bytes"},
    {Kind::EditBox, e::kMultiLine, ""},
    {Kind::EditBox, e::kScrollBars, ""},
    {Kind::EditBox, e::kAlignment, "alignment"},
    {Kind::EditBox, e::kInputMode, "input_mode"},
    {Kind::EditBox, e::kPasswordChar, "input_mode"},
    {Kind::EditBox, e::kCaseConversion, "case_conversion"},
    {Kind::EditBox, e::kSpinner, ""},
    {Kind::EditBox, e::kSpinMinimum, ""},
    {Kind::EditBox, e::kSpinMaximum, ""},
    {Kind::EditBox, e::kSelectionStart, "selection"},
    {Kind::EditBox, e::kSelectionLength, "selection"},
    {Kind::EditBox, e::kSelectedText, "replace_selection"},
    {Kind::EditBox, e::kSpareText1, ""},
    {Kind::EditBox, e::kSpareText2, ""},
};

constexpr Kind kShownKinds[] = {Kind::Window, Kind::PictureBox, Kind::TransparentLabel, Kind::Label,
                                Kind::Button, Kind::GroupBox,   Kind::EditBox};

std::vector<std::string> shown(Kind kind, int property) {
  RecordingView view;
  const PropertyStore values(kind, {});
  if (kind == Kind::Window) {
    show_property(static_cast<WindowView&>(view), property, values);
  } else {
    show_property(view.of(kind), property, values.read(property), values);
  }
  return view.calls;
}

TEST(PropertyRoute, EveryPropertyOfEveryKindReachesItsOneSetter) {
  for (const Row& row : kRows) {
    const auto calls = shown(row.kind, row.property);
    const std::string context = "kind " + std::to_string(static_cast<int>(row.kind)) +
                                " property " + std::to_string(row.property);
    if (*row.setter == '\0') {
      EXPECT_TRUE(calls.empty()) << context;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << context;
    EXPECT_EQ(setter_of(calls.front()), row.setter) << context;
  }
}

// A property added to a kind needs a row here and a place in the route.
TEST(PropertyRoute, TheRowsAndTheRouteNameEveryPropertyOfEveryKind) {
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
  PropertyStore edit(Kind::EditBox, {{e::kTextColour, Value(255)},
                                     {e::kBackground, Value(0xFFFFFF)},
                                     {e::kInputMode, Value(2)},
                                     {e::kPasswordChar, Value(std::string("●x"))},
                                     {e::kSelectionStart, Value(3)}});
  RecordingView view;
  show_property(view.of(Kind::EditBox), e::kBackground, edit.read(e::kBackground), edit);
  show_property(view.of(Kind::EditBox), e::kPasswordChar, edit.read(e::kPasswordChar), edit);
  show_property(view.of(Kind::EditBox), e::kSelectionLength, Value(0), edit);
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"colours 255 16777215", "input_mode 2 ●", "selection 3 0"}));

  const PropertyStore label(Kind::Label,
                            {{l::kHAlign, Value(1)}, {l::kVAlign, Value(2)}, {l::kTextColour, 7}});
  RecordingView made;
  show_all(made.of(Kind::Label), label);
  EXPECT_EQ(std::count(made.calls.begin(), made.calls.end(), "caption_style 7 1 2"), 1);
  EXPECT_EQ(std::set<std::string>(made.calls.begin(), made.calls.end()).size(), made.calls.size());

  const PropertyStore button(Kind::Button, {{b::kHAlign, Value(2)}, {b::kVAlign, Value(0)}});
  RecordingView pressed;
  show_property(pressed.of(Kind::Button), b::kVAlign, Value(0), button);
  EXPECT_EQ(pressed.calls, std::vector<std::string>{"alignment 2 0"});
}

TEST(PropertyRoute, AnEditBoxTextIsReadFromTheFieldAndNothingElseIs) {
  RecordingView view;
  EXPECT_EQ(live_value(view.of(Kind::EditBox), e::kText),
            std::optional(Value(std::string("typed"))));
  EXPECT_FALSE(live_value(view.of(Kind::EditBox), e::kFont));
  EXPECT_FALSE(live_value(view.of(Kind::Label), l::kCaption));
}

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
