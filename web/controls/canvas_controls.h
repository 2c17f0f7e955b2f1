#pragma once

#include <memory>
#include <string>

#include "core/model/declaration.h"
#include "core/pipeline/box_picture.h"
#include "web/controls/page_control.h"

namespace cp {

// A picture box on a canvas: its background, frame and the picture prepared for it, drawn
// from the core's prepared pixels.
class PagePictureBox : public PageControl, public PictureBoxView {
 public:
  PagePictureBox(PageSurface& parent, const Place& place, DecodeQueue& pipeline);

  ControlView view() override { return static_cast<PictureBoxView*>(this); }
  bool finish(double scale) override { return picture_.finish(scale); }
  void show_still(const decode::Picture* still) override { picture_.show_still(still); }

  void set_border_style(int style) override;
  void set_background(std::int32_t colour) override;
  void set_picture(const SharedPicture& picture) override { picture_.set_picture(picture); }
  void set_display_mode(DisplayMode mode) override;
  void set_animate(bool animate) override { picture_.set_animate(animate); }

  void paint(double ratio) override;
  void paint_on(int canvas, int x, int y, double scale) override;

 private:
  void placed() override { update(); }
  Look look() const;

  int canvas_;
  BoxPicture picture_;
  int border_style_ = 0;
  int background_rgb_ = 0xF0F0F0;
  DisplayMode mode_ = DisplayMode::TopLeft;
};

// A label or a transparent label: its caption drawn by the browser on a canvas in the
// declared face and every style of the font, over the label's background unless it is
// transparent.
class PageCaption : public PageControl, public LabelView, public TransparentLabelView {
 public:
  PageCaption(PageSurface& parent, const Place& place, bool transparent);

  ControlView view() override;

  void set_caption(const std::string& caption) override;
  void set_caption_style(const CaptionStyle& style) override;
  void set_background(std::int32_t colour) override;
  void set_border_style(int style) override;

  void paint(double ratio) override;
  void paint_on(int canvas, int x, int y, double scale) override;

 private:
  void placed() override { update(); }

  int canvas_;
  bool transparent_;
  std::string caption_;
  CaptionStyle style_;
  std::string css_font_;
  std::string plain_font_;  // the font at the normal weight where it is bold
  FontLines lines_;
  int background_rgb_ = 0xF0F0F0;
  int border_style_ = 0;
};

}  // namespace cp
