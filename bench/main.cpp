// Decoding throughput of every format, side by side with reference decoders, and a summary of
// the ratios at the end. Build Release; for stable ratios run with repetitions, e.g.
//   decode_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <climits>
#include <cstdlib>

#include "bench.h"
#include "summary.h"

namespace {

// Every decoder here allocates its 36 to 48 MB output anew each time. From mmap that memory
// is page-faulted in on every decode, which costs more than decoding does on some machines
// (virtual ones especially) and varies with the allocator's state. Kept in the heap instead,
// it is reused, and the figures measure the decoders. CP_BENCH_FRESH_MEMORY=1 measures with
// fresh memory each time, as a program decoding one picture sees it.
void reuse_freed_memory() {
  if (std::getenv("CP_BENCH_FRESH_MEMORY")) return;
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  reuse_freed_memory();
  cp::bench::register_gif_benchmarks();
  cp::bench::register_bmp_benchmarks();
  cp::bench::register_format_benchmarks();
  cp::bench::register_slot_benchmarks();
  cp::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
