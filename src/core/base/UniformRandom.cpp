// The program's uniform generator, seeded once per run.
#include "core/base/UniformRandom.h"

#include <random>

namespace vrt {

namespace {

class SeededUniform : public UniformSource {
public:
    SeededUniform() : engine_(std::random_device{}()) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

} // namespace

UniformSource& programRandom() {
    static SeededUniform source;
    return source;
}

} // namespace vrt
