#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "core/pipeline/box_rendering.h"
#include "core/pipeline/elsewhere.h"
#include "core/pipeline/picture_loading.h"

namespace cp::testing {

// Jobs done elsewhere as a test plays them: each is kept until the test lets it come back,
// then done by the core's own functions, as the page's worker does them.
class ScriptedElsewhere : public Elsewhere {
 public:
  bool loads(const PictureSource&) const override { return true; }
  void load(const PictureSource& source, std::function<void(LoadedPicture)> done) override {
    jobs_.push_back([source, done = std::move(done)] {
      done(decode_picture_file({source.bytes, {}}, source.shown));
    });
  }
  bool renders(const SharedPicture&, const Look&, bool) const override { return true; }
  void render(const SharedPicture& picture, const Look& look,
              std::function<void(BoxRendering)> done) override {
    jobs_.push_back(
        [picture, look, done = std::move(done)] { done(render_for_box(picture, look, false)); });
  }

  std::size_t waiting() const { return jobs_.size(); }
  // Lets the job at the index (0: the oldest) come back; false when there is none.
  bool answer(std::size_t index = 0) {
    if (index >= jobs_.size()) return false;
    std::function<void()> job = std::move(jobs_[index]);
    jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(index));
    job();
    return true;
  }

 private:
  std::deque<std::function<void()>> jobs_;
};

}  // namespace cp::testing
