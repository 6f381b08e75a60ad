// Runs a statement in a child process with an alarm set, so that a call that takes far too long
// (or never ends) fails its test rather than stalling the whole run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

// `statement` must end within `seconds`, or the test fails there. The child's results are not
// seen by the test: check them afterwards by running the statement again in the test itself.
#define LEAF_ENDS_WITHIN(seconds, statement)                                                       \
    ASSERT_EXIT(                                                                                   \
        {                                                                                          \
            ::alarm(seconds);                                                                      \
            statement;                                                                             \
            std::_Exit(0);                                                                         \
        },                                                                                         \
        ::testing::ExitedWithCode(0), "")
