/*
 * Draws picture boxes and captions on page canvases through the page's canvas calls. Each setter
 * stores its value and calls update(). paint sizes the element's canvas for the device ratio and
 * hands it to paint_on, which draws the frame, the client background and then the content at the
 * given offset. A picture box takes its pixels from its BoxPicture for the look and the scale. A
 * caption has the browser draw its text once per copy in its style.
 */
#include "web/controls/canvas_controls.h"

#include <algorithm>

#include "web/bridge/page.h"
#include "web/controls/page_style.h"

namespace cp {
namespace {

// Kind 0 to the page: a box drawn on a canvas.
constexpr int kCanvasElement = 0;
// Bits combined into cpw_canvas_text's lines: 3 means both.
enum TextLines { kUnderline = 1, kStrikeOut = 2 };
constexpr int kFrameRgb = 0xA0A0A0;

// The frame round a client area, drawn as a plain line of its width.
void paint_frame(int canvas, int x, int y, const Place& place, int style) {
  // The whole place is filled with the frame colour. The client fill painted after it covers all
  // but a border of this width on each side, so width 2 on 100×50 leaves 96×46.
  const int width = border_width(style);
  if (width == 0) return;
  cpw_canvas_fill(canvas, x, y, place.width, place.height, kFrameRgb);
}

}  // namespace

PagePictureBox::PagePictureBox(PageSurface& parent, const Place& place, DecodeQueue& pipeline)
    : PageControl(parent, kCanvasElement, place),
      canvas_(cpw_canvas_of(element())),
      picture_(
          pipeline, [this] { return look(); }, [this] { update(); }) {
  update();
}

void PagePictureBox::set_border_style(int style) {
  // Kept within 0..5 before border_width uses it.
  border_style_ = std::clamp(style, 0, 5);
  update();
}

void PagePictureBox::set_background(std::int32_t colour) {
  background_rgb_ = page_rgb(colour);
  update();
}

void PagePictureBox::set_display_mode(DisplayMode mode) {
  mode_ = mode;
  update();
}

// Prepared for the page's device pixel ratio and for 1, the export's.
Look PagePictureBox::look() const {
  // The client area is the place less a frame on each side, and never below 0. The device ratio
  // goes before 1, so ratio 2 gives {2, 1} and ratio 1 gives only {1}.
  const int frame = border_width(border_style_);
  Look look{.mode = mode_,
            .width = std::max(place().width - 2 * frame, 0),
            .height = std::max(place().height - 2 * frame, 0),
            .background_rgb = static_cast<std::uint32_t>(background_rgb_),
            .scaling = Scaling::Averaging,
            .ratios = {1.0}};
  const double ratio = cpw_device_ratio();
  if (ratio != 1.0) look.ratios.insert(look.ratios.begin(), ratio);
  return look;
}

void PagePictureBox::paint(double ratio) {
  cpw_canvas_size(canvas_, place().width, place().height, ratio);
  paint_on(canvas_, 0, 0, ratio);
}

void PagePictureBox::paint_on(int canvas, int x, int y, double scale) {
  paint_frame(canvas, x, y, place(), border_style_);
  const int frame = border_width(border_style_);
  const int client_x = x + frame;
  const int client_y = y + frame;
  cpw_canvas_fill(canvas, client_x, client_y, std::max(place().width - 2 * frame, 0),
                  std::max(place().height - 2 * frame, 0), background_rgb_);
  const BoxDrawing drawing = picture_.drawing(scale);
  // With nothing prepared yet, only the frame and the background show.
  if (drawing.pixels.empty()) return;
  // The drawing's place is relative to the client area, so it is offset by the frame.
  cpw_canvas_pixels(canvas, drawing.pixels.bgrx.data(), drawing.pixels.width, drawing.pixels.height,
                    client_x + drawing.place.x, client_y + drawing.place.y, drawing.place.width,
                    drawing.place.height, drawing.exact);
}

PageCaption::PageCaption(PageSurface& parent, const Place& place, bool transparent)
    : PageControl(parent, kCanvasElement, place),
      canvas_(cpw_canvas_of(element())),
      transparent_(transparent),
      css_font_(css_font(style_.font)) {
  update();
}

ControlView PageCaption::view() {
  // One object serves either view, chosen by the transparency fixed at construction.
  if (transparent_) return static_cast<TransparentLabelView*>(this);
  return static_cast<LabelView*>(this);
}

void PageCaption::set_caption(const std::string& caption) {
  caption_ = caption;
  cpw_element_label(element(), caption.c_str());
  update();
}

void PageCaption::set_caption_style(const CaptionStyle& style) {
  style_ = style;
  css_font_ = css_font(style.font);
  FontLook plain = style.font;
  plain.weight = 400;
  // Set only for a bold font, as the normal-weight face that the page uses to draw a too-light
  // bold twice; empty otherwise.
  plain_font_ = style.font.weight >= kBoldWeight ? css_font(plain) : std::string();
  lines_ = estimated_lines(style.font);
  update();
}

void PageCaption::set_background(std::int32_t colour) {
  background_rgb_ = page_rgb(colour);
  update();
}

void PageCaption::set_border_style(int style) {
  border_style_ = std::clamp(style, 0, 5);
  update();
}

void PageCaption::paint(double ratio) {
  cpw_canvas_size(canvas_, place().width, place().height, ratio);
  // Cleared first because a transparent caption paints no background, so old text would otherwise
  // stay.
  cpw_canvas_clear(canvas_);
  paint_on(canvas_, 0, 0, ratio);
}

void PageCaption::paint_on(int canvas, int x, int y, double) {
  const int frame = border_width(border_style_);
  // A transparent caption draws neither frame nor background and leaves what is beneath.
  if (!transparent_) {
    paint_frame(canvas, x, y, place(), border_style_);
    cpw_canvas_fill(canvas, x + frame, y + frame, place().width - 2 * frame,
                    place().height - 2 * frame, background_rgb_);
  }
  if (caption_.empty()) return;
  const int lines =
      (style_.font.underline ? kUnderline : 0) | (style_.font.strikeout ? kStrikeOut : 0);
  // Each copy draws the caption once at its own offset and colour, within the client area.
  for (const TextCopy& copy : style_.copies) {
    cpw_canvas_text(canvas, caption_.c_str(), css_font_.c_str(), plain_font_.c_str(),
                    page_rgb(copy.colour), x + frame + copy.dx, y + frame + copy.dy,
                    place().width - 2 * frame, place().height - 2 * frame, style_.h_align,
                    style_.v_align, style_.word_wrap, lines, lines_.thickness, lines_.underline);
  }
}

}  // namespace cp
