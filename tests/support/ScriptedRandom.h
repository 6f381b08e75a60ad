// Uniform sources for tests: scripted numbers in order, one constant number, a seeded generator.
#pragma once

#include "core/base/UniformRandom.h"

#include <random>
#include <stdexcept>
#include <vector>

namespace vrt::testsupport {

class ScriptedUniform : public UniformSource {
public:
    explicit ScriptedUniform(std::vector<double> numbers) : numbers_(std::move(numbers)) {}
    double next() override {
        if (drawn_ >= numbers_.size())
            throw std::logic_error("more random numbers drawn than scripted");
        return numbers_[drawn_++];
    }
    std::size_t drawn() const { return drawn_; }

private:
    std::vector<double> numbers_;
    std::size_t drawn_ = 0;
};

// Always the same number: 0 draws every lower bound, 0.999999 every upper one.
class ConstantUniform : public UniformSource {
public:
    explicit ConstantUniform(double r) : r_(r) {}
    double next() override { return r_; }

private:
    double r_;
};

// A seeded generator, for properties that must hold whatever is drawn.
class SeededUniform : public UniformSource {
public:
    explicit SeededUniform(unsigned seed) : engine_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

} // namespace vrt::testsupport
