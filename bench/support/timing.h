#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Timings of repeated runs, in milliseconds.
struct Timing {
    double median = 0;
    double worst = 0;
};

// Times f `runs` times; prepare, when given, runs untimed before each run.
inline Timing timeRuns(int runs, const std::function<void()> &f, const std::function<void()> &prepare = {})
{
    std::vector<double> t;
    t.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return {t[t.size() / 2], t.back()};
}

// The middle of a set of figures (the upper one of an even count).
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
