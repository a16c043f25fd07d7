#pragma once
// Benchmarks here report ratios against a baseline measured in the same run, never bare times.
// Use PAWHAVEN_BENCH_MAIN with a list of {name, subject, baseline, limit}; after the run every pair
// is printed as "subject / baseline = ratio (limit ...)" from the benchmarks' real times.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace ph::bench {

struct RatioCheck {
    std::string label;
    std::string subject;   // benchmark name
    std::string baseline;  // benchmark name
    double limit;          // 0: report only
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int failures = 0;
    std::printf("\n%-58s %10s %8s\n", "ratio", "value", "limit");
    for (const RatioCheck& check : checks) {
        auto s = reporter.times.find(check.subject);
        auto b = reporter.times.find(check.baseline);
        if (s == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        const double ratio = s->second / b->second;
        const bool ok = check.limit <= 0 || ratio <= check.limit;
        failures += ok ? 0 : 1;
        if (check.limit > 0) {
            std::printf("%-58s %9.2fx %7.2fx %s\n", check.label.c_str(), ratio, check.limit,
                        ok ? "ok" : "OVER");
        } else {
            std::printf("%-58s %9.2fx %8s\n", check.label.c_str(), ratio, "-");
        }
    }
    benchmark::Shutdown();
    return failures == 0 ? 0 : 1;
}

}  // namespace ph::bench
