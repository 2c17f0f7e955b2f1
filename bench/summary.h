#pragma once

// The console report with a summary at the end: each comparison as a ratio of the two
// benchmarks' times (the median when the run has repetitions).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace cp::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, double> times_;  // real time a decode, by benchmark name
  std::map<std::string, double> medians_;
};

}  // namespace cp::bench
