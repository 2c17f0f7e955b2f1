#include "core/export/lzw_encoder.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace cp::exporting {

namespace {

constexpr unsigned kMaxCodes = 4096;  // codes never grow past 12 bits
constexpr int kMaxWidth = 12;
constexpr std::size_t kMaxSubBlock = 255;

// Packs codes least significant bit first into data sub-blocks, each a length byte followed by
// up to 255 bytes (section 15).
class SubBlockWriter {
 public:
  explicit SubBlockWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void put(unsigned code, int width) {
    bits_ |= std::uint64_t{code} << count_;
    count_ += width;
    for (; count_ >= 8; count_ -= 8, bits_ >>= 8) put_byte(static_cast<std::uint8_t>(bits_));
  }

  // Flushes the last bits and writes the block terminator.
  void finish() {
    if (count_ > 0) put_byte(static_cast<std::uint8_t>(bits_));
    close_block();
    out_.push_back(0);
  }

 private:
  void put_byte(std::uint8_t byte) {
    if (in_block_ == 0) {
      length_at_ = out_.size();
      out_.push_back(0);
    }
    out_.push_back(byte);
    if (++in_block_ == kMaxSubBlock) close_block();
  }

  void close_block() {
    if (in_block_ == 0) return;
    out_[length_at_] = static_cast<std::uint8_t>(in_block_);
    in_block_ = 0;
  }

  std::vector<std::uint8_t>& out_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
  std::size_t length_at_ = 0;  // where the open sub-block's length byte is
  std::size_t in_block_ = 0;   // bytes in the open sub-block
};

}  // namespace

LzwEncoder::LzwEncoder() : codes_(std::size_t{kMaxCodes} << 8, 0) { set_.reserve(kMaxCodes); }

void LzwEncoder::clear_table() {
  for (const auto key : set_) codes_[key] = 0;
  set_.clear();
}

// The decoder builds its table one entry behind the encoder: it learns a string's last byte
// only from the next code. The width of each code is therefore that of the decoder's next free
// code, which is the encoder's minus one; the first code after a clear adds no entry on either
// side.
void LzwEncoder::encode(std::span<const std::uint8_t> indices, int min_code_size,
                        std::vector<std::uint8_t>& out) {
  if (min_code_size < 2 || min_code_size > 8)
    throw std::invalid_argument("LZW minimum code size outside 2 to 8");
  const unsigned clear = 1u << min_code_size;
  const unsigned end = clear + 1;
  out.push_back(static_cast<std::uint8_t>(min_code_size));
  SubBlockWriter writer(out);

  int width = min_code_size + 1;
  unsigned next = end + 1;
  const auto grow = [&] {
    ++next;
    if (next - 1 == (1u << width) && width < kMaxWidth) ++width;
  };
  const auto restart = [&] {
    writer.put(clear, width);
    clear_table();
    width = min_code_size + 1;
    next = end + 1;
  };

  restart();
  if (!indices.empty()) {
    unsigned prefix = indices[0];
    if (prefix >= clear) throw std::invalid_argument("colour index beyond the code size");
    for (std::size_t i = 1; i < indices.size(); ++i) {
      const unsigned index = indices[i];
      if (index >= clear) throw std::invalid_argument("colour index beyond the code size");
      const std::uint32_t key = prefix << min_code_size | index;
      if (const unsigned code = codes_[key]; code != 0) {
        prefix = code;
        continue;
      }
      writer.put(prefix, width);
      codes_[key] = static_cast<std::uint16_t>(next);
      set_.push_back(key);
      grow();
      if (next == kMaxCodes) restart();
      prefix = index;
    }
    writer.put(prefix, width);
    // The decoder adds an entry for that last code too, which may widen the end code.
    grow();
  }
  writer.put(end, width);
  writer.finish();
}

int min_code_size_for(int colours) {
  return std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(colours - 1))));
}

}  // namespace cp::exporting
