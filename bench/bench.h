#pragma once

// What every decoding benchmark shares: registration by name, a megapixels-per-second
// counter, and the comparisons printed in the summary after the run.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "core/decode/decode.h"
#include "pictures.h"

namespace cp::bench {

using Input = std::function<const std::vector<std::uint8_t>&()>;       // made once, on first use
using Decode = std::function<bool(const std::vector<std::uint8_t>&)>;  // false when it fails

// An input made by `make` the first time a benchmark asks for it, and kept.
Input made_once(std::function<std::vector<std::uint8_t>()> make);

// What is wrong with a decoder's output for an input; empty when nothing is.
using Check = std::function<std::string(const std::vector<std::uint8_t>&)>;

// Registers "name" decoding the input once per iteration. The input is made, and checked when
// there is a check, before timing.
void add_decoding(const std::string& name, Input input, Decode decode, Check check = {});

// A line of the summary: how many times faster `ours` ran than `reference`, and whether
// that meets the goal (0: no goal). Names are those given to add_decoding.
void add_comparison(const std::string& label, const std::string& ours, const std::string& reference,
                    double goal = 0);

// Ours through the common entry point: a still picture, as the box gets it.
bool decodes(const decode::Result& result);

// stb_image's decoding to RGBA or to its own channel count (0).
bool stb_decodes(const std::vector<std::uint8_t>& bytes, int channels = 4);

void register_gif_benchmarks();
void register_bmp_benchmarks();
void register_format_benchmarks();
void register_slot_benchmarks();

}  // namespace cp::bench
