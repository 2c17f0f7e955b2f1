// The build prepares the declared pictures for their declared looks; a box that shows one of
// them takes those pixels instead of decoding it, and they are the pixels that decoding and
// preparing it give.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/properties.h"
#include "core/model/property_store.h"
#include "core/pipeline/box_rendering.h"
#include "program/declarations/all_windows.h"
#include "program/prepared/known_pictures.h"

namespace cp {
namespace {

// Copies the known preparation's mode, size, background, scaling and ratio into a Look. The ratio
// goes in as a one-element list, so a render for this look asks for that one ratio only.
Look look_of(const KnownPreparation& known) {
  return {known.mode,           known.width,   known.height,
          known.background_rgb, known.scaling, {known.ratio}};
}

// For each known preparation of each picture box, renders the box twice for the same look. The
// first render keeps the known list, so the prepared pixels are taken. The second empties the
// list, so the picture is decoded and prepared. Placement, pixels, natural size and opacity must
// then match.
TEST(KnownPictures, AreWhatDecodingAndPreparingGive) {
  int compared = 0;
  for (const WindowDecl& window : with_known_pictures(all_windows())) {
    for (const ElementDecl& element : window.elements) {
      if (element.kind != Kind::PictureBox) continue;
      const PropertyStore values(element.kind, element.properties);
      const SharedPicture picture = as_picture(values.read(prop::picture_box::kPicture));
      for (const KnownPreparation& known : picture.known()) {
        const BoxRendering taken = render_for_box(picture, look_of(known), true);
        // with_known({}) keeps the same bytes but leaves render_for_box nothing to take, so this
        // is the decoded result.
        const BoxRendering decoded = render_for_box(picture.with_known({}), look_of(known), true);
        ASSERT_FALSE(decoded.error) << element.name;
        // look_of asked for one ratio, so exactly one entry is expected; the [0] indexing below
        // relies on it.
        ASSERT_EQ(taken.prepared.by_ratio.size(), 1u) << element.name;
        EXPECT_EQ(taken.prepared.by_ratio[0].placed, decoded.prepared.by_ratio[0].placed);
        const auto taken_pixels = taken.prepared.by_ratio[0].view().bgrx;
        const auto decoded_pixels = decoded.prepared.by_ratio[0].view().bgrx;
        // The four-iterator std::equal also fails when the buffers differ only in length.
        EXPECT_TRUE(std::equal(taken_pixels.begin(), taken_pixels.end(), decoded_pixels.begin(),
                               decoded_pixels.end()))
            << element.name;
        EXPECT_EQ(taken.picture_width, decoded.picture_width);
        EXPECT_EQ(taken.picture_height, decoded.picture_height);
        EXPECT_EQ(taken.opaque, decoded.opaque);
        ++compared;
      }
    }
  }
  // The preview's background and its eight slots at least.
  EXPECT_GE(compared, 9);
}

// Attaches the slot3_jpg asset's known preparations to its bytes. fits must accept the first one's
// own look and ratio, and refuse another ratio, a width one pixel larger, or another scaling.
TEST(KnownPictures, ServeOnlyTheLookTheyWereMadeFor) {
  const SharedPicture picture = SharedPicture::borrowed(assets::slot3_jpg.bytes)
                                    .with_known(known_preparations(assets::slot3_jpg));
  ASSERT_FALSE(picture.known().empty());
  const KnownPreparation& known = picture.known().front();
  Look look = look_of(known);
  EXPECT_TRUE(known.fits(look, known.ratio));
  // This refusal holds only while the first known preparation was made for a ratio other than 2.0.
  EXPECT_FALSE(known.fits(look, 2.0));
  look.width += 1;
  EXPECT_FALSE(known.fits(look, known.ratio));
  // Reset first, so that scaling is the only field differing from the prepared look.
  look = look_of(known);
  look.scaling = Scaling::Nearest;
  EXPECT_FALSE(known.fits(look, known.ratio));
}

}  // namespace
}  // namespace cp
