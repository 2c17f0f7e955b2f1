#pragma once

// Whole-row conversions to RGBA for the uncompressed layouts that nearly every BMP and icon
// uses: 24-bit BGR and 32-bit BGRX or BGRA. Each reads exactly a row's pixel bytes and never
// its padding, so the last row may end where the data does.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CP_DIB_ROWS_X86 1
#endif

namespace cp::decode::dib {

inline void bgr_pixels_to_rgba(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  for (std::size_t x = 0; x < count; ++x, in += 3, out += 4) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    out[3] = 255;
  }
}

#ifdef CP_DIB_ROWS_X86

// Compilers do not vectorise a 3-to-4 byte shuffle for baseline x86-64, which lacks a byte
// shuffle instruction; SSSE3 has one, and nearly every x86-64 processor has SSSE3.
inline bool has_byte_shuffle() {
#ifdef __SSSE3__
  return true;
#else
  return __builtin_cpu_supports("ssse3");
#endif
}

// 16 pixels at a time: their 48 bytes are loaded as three vectors, realigned into four
// groups of four pixels, and each group is shuffled to RGBA. Returns the pixels converted.
__attribute__((target("ssse3"))) inline std::size_t bgr_blocks_to_rgba(const std::uint8_t* in,
                                                                       std::uint8_t* out,
                                                                       std::size_t count) {
  const __m128i to_rgbx = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16, in += 48, out += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    const __m128i groups[4] = {a, _mm_alignr_epi8(b, a, 12), _mm_alignr_epi8(c, b, 8),
                               _mm_srli_si128(c, 4)};
    for (int g = 0; g < 4; ++g) {
      const __m128i rgba = _mm_or_si128(_mm_shuffle_epi8(groups[g], to_rgbx), opaque);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * g), rgba);
    }
  }
  return done;
}

#endif

// `width` pixels of 3 bytes, blue first, to opaque RGBA.
inline void bgr_row_to_rgba(const std::uint8_t* in, std::uint8_t* out, std::size_t width) {
  std::size_t done = 0;
#ifdef CP_DIB_ROWS_X86
  if (has_byte_shuffle()) done = bgr_blocks_to_rgba(in, out, width);
#endif
  bgr_pixels_to_rgba(in + 3 * done, out + 4 * done, width - done);
}

// `width` pixels of 4 bytes, blue first, to RGBA: the fourth byte is the alpha when
// keep_alpha is set, and ignored (opaque) otherwise. Whole little-endian words keep the loop
// simple enough for the compiler to vectorise with any instruction set.
inline void bgrx_row_to_rgba(const std::uint8_t* in, std::uint8_t* out, std::size_t width,
                             bool keep_alpha) {
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t x = 0; x < width; ++x, in += 4, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = keep_alpha ? in[3] : 255;
    }
    return;
  }
  const std::uint32_t kept = keep_alpha ? 0xFF000000u : 0;
  const std::uint32_t opaque = keep_alpha ? 0 : 0xFF000000u;
  for (std::size_t x = 0; x < width; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, in + 4 * x, 4);
    pixel = ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16) | (pixel & kept) |
            opaque;
    std::memcpy(out + 4 * x, &pixel, 4);
  }
}

}  // namespace cp::decode::dib
