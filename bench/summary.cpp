/*
 * Prints the console report and then a table comparing pairs of benchmarks. add_comparison fills a
 * process-wide list, ReportRuns records each run's real time under its name, and Finalize looks up
 * both names of each pair and prints the reference-to-ours ratio, with its goal when one is set.
 */
#include "summary.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench.h"

namespace cp::bench {

namespace {

struct Comparison {
  std::string label, ours, reference;
  double goal;
};

std::vector<Comparison>& comparisons() {
  static std::vector<Comparison> all;
  return all;
}

}  // namespace

void add_comparison(const std::string& label, const std::string& ours, const std::string& reference,
                    double goal) {
  comparisons().push_back({label, ours, reference, goal});
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    std::string name = run.run_name.str();
    // Names are stored without the /real_time suffix so they match the plain names given to
    // add_comparison.
    if (name.ends_with("/real_time")) name.resize(name.size() - std::strlen("/real_time"));
    if (run.run_type == Run::RT_Iteration) times_[name] = run.GetAdjustedRealTime();
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      medians_[name] = run.GetAdjustedRealTime();
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  const auto time_of = [&](const std::string& name) {
    // A median from repetitions wins over a single iteration's time; a name never reported gives
    // 0.
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    const auto time = times_.find(name);
    return time == times_.end() ? 0.0 : time->second;
  };
  std::printf(
      "\nSummary: times in ms a decode (median of repetitions where there are any);\n"
      "ratio = the reference's time / ours, above 1 when ours is faster.\n");
  for (const Comparison& c : comparisons()) {
    const double ours = time_of(c.ours), reference = time_of(c.reference);
    if (ours <= 0 || reference <= 0) continue;  // filtered out, or failed
    // Ours at 2 ms against a reference at 5 ms gives 2.5x, which meets a goal of 2.
    const double ratio = reference / ours;
    std::printf("  %-56s %8.2f vs %8.2f  %5.2fx", c.label.c_str(), ours, reference, ratio);
    if (c.goal > 0) std::printf("  goal %.2fx: %s", c.goal, ratio >= c.goal ? "met" : "NOT met");
    std::printf("\n");
  }
}

}  // namespace cp::bench
