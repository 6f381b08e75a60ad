// A uniform source that hands out the numbers a test scripts, in order, and counts what it gave.
#pragma once

#include "core/base/UniformRandom.h"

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

} // namespace vrt::testsupport
