#include "web/runtime/page_elsewhere.h"

#include <memory>
#include <utility>

#include "core/model/file_reasons.h"
#include "core/pipeline/box_rendering.h"
#include "core/pipeline/picture_loading.h"
#include "web/blocks/loaded_block.h"
#include "web/blocks/rendering_block.h"
#include "web/bridge/page.h"

namespace cp {
namespace {

// A picture that the worker keeps: let go there when the last picture here that holds it goes.
class WorkerPicture : public HeldBytes {
 public:
  explicit WorkerPicture(int number) : number_(number) {}
  ~WorkerPicture() override { cpw_worker_drop(number_); }
  WorkerPicture(const WorkerPicture&) = delete;
  WorkerPicture& operator=(const WorkerPicture&) = delete;
  int number() const { return number_; }

 private:
  int number_;
};

LoadedPicture loaded_of(std::span<const std::uint8_t> block, decode::ShownWithin shown) {
  std::optional<LoadedBlock> loaded = loaded_of_block(block);
  if (!loaded) {
    return {{}, LoadedPicture::Refusal::Unreadable, std::string(text_of(FileReason::ReadFailed))};
  }
  if (loaded->refusal != LoadedPicture::Refusal::None) {
    return {{}, loaded->refusal, std::move(loaded->reason)};
  }
  if (loaded->held == 0) return decode_picture_file({std::move(loaded->bytes), {}}, shown);
  return {SharedPicture::held_elsewhere(std::make_shared<const WorkerPicture>(loaded->held)),
          LoadedPicture::Refusal::None,
          {}};
}

// What a rendering that the worker could not make shows: what was shown stays, as when memory
// runs short, and a later change of look tries again.
BoxRendering not_rendered(const Look& look) {
  BoxRendering rendering;
  rendering.look = look;
  rendering.error = decode::Error::OutOfMemory;
  return rendering;
}

}  // namespace

// The worker's answers to jobs of a module that is going go nowhere.
PageElsewhere::~PageElsewhere() { cpw_worker_forget(static_cast<PageTarget*>(this)); }

int PageElsewhere::ask(Taker taker) {
  const int job = next_job_++;
  jobs_.emplace(job, std::move(taker));
  return job;
}

void PageElsewhere::answered(int job, std::span<const std::uint8_t> block) {
  const auto found = jobs_.find(job);
  if (found == jobs_.end()) return;
  Taker taker = std::move(found->second);
  jobs_.erase(found);
  taker(block);
}

bool PageElsewhere::loads(const PictureSource& source) const {
  return !source.pixels && !source.file_name.empty() && cpw_file_known(source.file_name.c_str());
}

void PageElsewhere::load(const PictureSource& source, std::function<void(LoadedPicture)> done) {
  const int job = ask([done = std::move(done), shown = source.shown](auto block) {
    done(loaded_of(block, shown));
  });
  cpw_worker_load(static_cast<PageTarget*>(this), job, source.file_name.c_str(), source.shown.width,
                  source.shown.height);
}

// Everything still that the build did not prepare for the look goes to the worker while it
// works; what it keeps, always.
bool PageElsewhere::renders(const SharedPicture& picture, const Look& look, bool animate) const {
  if (picture.held()) return true;
  if (picture.empty() || !cpw_worker_usable() || known_for(picture, look)) return false;
  return !(animate && decode::recognise(picture.bytes()) == decode::Format::Gif);
}

void PageElsewhere::render(const SharedPicture& picture, const Look& look,
                           std::function<void(BoxRendering)> done) {
  const int job = ask([done = std::move(done), look](auto block) {
    std::optional<BoxRendering> rendering = rendering_of_block(block, look);
    done(rendering ? std::move(*rendering) : not_rendered(look));
  });
  const auto* held = dynamic_cast<const WorkerPicture*>(picture.held());
  const decode::Bytes bytes = picture.bytes();
  cpw_worker_render(static_cast<PageTarget*>(this), job, held ? held->number() : 0, bytes.data(),
                    static_cast<int>(bytes.size()), static_cast<int>(look.mode), look.width,
                    look.height, look.background_rgb, static_cast<int>(look.scaling),
                    look.ratios.data(), static_cast<int>(look.ratios.size()));
}

}  // namespace cp
