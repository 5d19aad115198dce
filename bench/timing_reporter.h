#pragma once
// A console reporter that also remembers the time per iteration of every benchmark, so that a
// benchmark program can print ratios against its reference at the end of the run.

#include <benchmark/benchmark.h>

#include <map>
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
