#pragma once

#include <QtGlobal>

// The program's pseudo-random generator. Reseeding mixes a clock reading into
// the running state instead of replacing it, so reseeding twice within one
// clock tick still gives fresh draws.
class RandomGenerator {
public:
    explicit RandomGenerator(quint64 seed = 0x9E3779B97F4A7C15ull) : m_state(seed) {}

    void reseed(quint64 clockReading);
    // 0 <= r < 1, single precision, uniform on a grid of 2^24 values.
    float next();

private:
    quint64 step();
    quint64 m_state;
};
