#pragma once

// Runs the registered benchmarks with the usual console output, then prints one line
// "ratio <name> <value>" per ratio: the real time per iteration of one benchmark over another's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio
{
    const char *name;
    const char *numerator;   // benchmark name
    const char *denominator; // benchmark name
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // No colours: the ratio lines must stand alone on their lines.
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// A ratio whose benchmarks did not both run (a filter on the command line) is not printed.
// Returns each benchmark's real time per iteration, in its own time unit.
inline std::map<std::string, double> runWithRatios(int &argc, char **argv,
                                                   std::initializer_list<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio &r : ratios) {
        const double n = reporter.times[r.numerator];
        const double d = reporter.times[r.denominator];
        if (n > 0 && d > 0)
            std::printf("ratio %s %.3f\n", r.name, n / d);
    }
    std::fflush(stdout);
    return reporter.times;
}

} // namespace bench
