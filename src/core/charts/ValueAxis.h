// A linear value axis of five steps (settlements, displacements): the range that holds what a
// chart draws on it, and the texts of its labels.
#pragma once

#include "core/model/LevelSummary.h"

#include <QString>

#include <vector>

namespace vrt {

struct SessionParts;

struct ValueAxis {
    float step = 1;         // value per step (200 logical units on most charts)
    int stepsBelowZero = 0; // whole steps of negative values shown before zero

    // The value at the axis's beginning: 0, or the negative end of the steps below zero.
    double start() const { return -double(stepsBelowZero) * double(step); }
    // How far `value` lies from the axis's beginning, in units of `perStep` a step.
    double units(double value, double perStep) const {
        return (value - start()) * perStep / double(step);
    }
    // The value `units` from the beginning, `perStep` units a step.
    double valueAt(double units, double perStep) const {
        return start() + double(step) * units / perStep;
    }
};

// The smallest and the largest of the values a chart draws on an axis (values that are no number,
// and those past the largest step drawn, are passed over); both 0 when there is none.
struct ValueSpan {
    double smallest = 0;
    double largest = 0;

    void include(double value);
    // The cumulative settlements of the levels.
    void include(const std::vector<LevelSummaryRow>& levels);
};

// The axis that holds every value of `span` within five steps. The step given (the test's) is
// kept when it holds them and when the engineer fixed it (`fixedByHand`: what it leaves out is
// cut at the plot's frame); otherwise the step grows to the first step of the automatic choice
// that holds them. Negative values take whole steps before zero. A step that places nothing
// (0 or below) is kept as it is.
ValueAxis holdingAxis(float step, bool fixedByHand, const ValueSpan& span);

// The settlement (displacement) axis of the open test that holds `span`: from the test's step (1 mm
// for a step of 0 and one of no drawn size), fixed or automatic as the test's steps are.
ValueAxis settlementAxisHolding(const SessionParts& s, const ValueSpan& span);

// The load step of a chart whose curves reach `largestLoad`: the test's step (200 for a step of
// 0 and one of no drawn size), or, with automatic steps, a fifth of the largest load when five of
// the test's steps fall short of it (the automatic step of a test is a fifth of its own largest
// load).
float loadStepHolding(const SessionParts& s, double largestLoad);

// A settlement or displacement label of a chart's axis: rounded once to two decimals (exact halves
// to the even digit) and written with two, a minus sign before a value below zero.
QString displacementAxisLabel(double value);

} // namespace vrt
