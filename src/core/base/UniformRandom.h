// The program's one source of uniform random numbers, for the readings the table commands make up.
#pragma once

namespace vrt {

// Numbers uniform in 0 <= r < 1. Commands take the source as a parameter so that tests can
// script the numbers they draw.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    virtual double next() = 0;
};

// The one generator of a run: seeded once, on first use, and never again, so that two
// insertions in one run never repeat each other's spread.
UniformSource& programRandom();

} // namespace vrt
