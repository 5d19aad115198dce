#pragma once
// A console reporter that also remembers the time per iteration of every benchmark, so that a
// benchmark program can print ratios against its reference at the end of the run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <optional>
#include <string>
#include <vector>

class TimingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            // With repetitions the median stands for the benchmark; otherwise its single run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times_[name] = run.GetAdjustedRealTime();
        }
        for (const auto& [name, time] : medians_) times_[name] = time;
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration of `name` divided by that of `reference`, when both ran.
    std::optional<double> ratio(const std::string& name, const std::string& reference) const {
        auto ours = times_.find(name);
        auto theirs = times_.find(reference);
        if (ours == times_.end() || theirs == times_.end() || theirs->second == 0) return std::nullopt;
        return ours->second / theirs->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

// One printed ratio: the time of `name` over the time of `reference`.
struct RatioLine {
    const char* label;
    const char* name;
    const char* reference;
};

// Prints the heading, then one line per ratio whose two benchmarks both ran.
inline void printRatios(const TimingReporter& reporter, const std::string& heading, std::span<const RatioLine> lines) {
    std::printf("\n%s\n", heading.c_str());
    for (const RatioLine& line : lines) {
        if (auto ratio = reporter.ratio(line.name, line.reference)) std::printf("  %-50s %.3f\n", line.label, *ratio);
    }
}
