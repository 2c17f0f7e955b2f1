#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>

#include "core/pipeline/elsewhere.h"
#include "web/bridge/page_target.h"

namespace cp {

// The pipeline's long jobs in the page's decoding worker (web/site/decoder-worker.js), another
// instance of the core: the files the user gives the page are read there once, decoded there and
// kept there, and still pictures are rendered there for their boxes, while the page's thread goes
// on; each result comes back as a block (web/blocks). A picture kept there is known here by its
// number, and let go there once no picture here holds it. An animation plays where it is shown:
// a GIF comes back as its bytes and is decoded here.
class PageElsewhere : public Elsewhere, public PageTarget {
 public:
  PageElsewhere() = default;
  ~PageElsewhere() override;
  PageElsewhere(const PageElsewhere&) = delete;
  PageElsewhere& operator=(const PageElsewhere&) = delete;

  bool loads(const PictureSource& source) const override;
  void load(const PictureSource& source, std::function<void(LoadedPicture)> done) override;
  bool renders(const SharedPicture& picture, const Look& look, bool animate) const override;
  void render(const SharedPicture& picture, const Look& look,
              std::function<void(BoxRendering)> done) override;

  void answered(int job, std::span<const std::uint8_t> block) override;

 private:
  using Taker = std::function<void(std::span<const std::uint8_t> block)>;
  int ask(Taker taker);

  std::map<int, Taker> jobs_;
  int next_job_ = 1;
};

}  // namespace cp
