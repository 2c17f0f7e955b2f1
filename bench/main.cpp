// Decoding throughput of every format, side by side with reference decoders, and a summary of
// the ratios at the end. Build Release; for stable ratios run with repetitions, e.g.
//   decode_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "bench.h"
#include "summary.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cp::bench::register_gif_benchmarks();
  cp::bench::register_bmp_benchmarks();
  cp::bench::register_format_benchmarks();
  cp::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
