/*
 * Draws floats by stepping a 64-bit counter and mixing its bits.
 */
#include "randomgenerator.h"

quint64 RandomGenerator::step()
{
    // splitmix64: every state value yields a well-mixed output.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomGenerator::reseed(quint64 clockReading)
{
    m_state ^= clockReading * 0xD1B54A32D192ED03ull;
    step();
}

float RandomGenerator::next()
{
    // The top 24 bits fit a float exactly, so the largest draw is 16777215/16777216.
    return static_cast<float>(step() >> 40) * (1.0f / 16777216.0f);
}
