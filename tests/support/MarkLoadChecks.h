// A load the horizontal mark dialog shows ("标记荷载"), against the one the levels give.
#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <optional>

// "未达到" when the levels never reach the displacement, else the load within its shown digits.
inline void expectMarkLoad(const QString& shown, std::optional<double> expected, const char* what) {
    SCOPED_TRACE(what);
    if (!expected) {
        EXPECT_EQ(shown.toStdString(), "未达到");
        return;
    }
    bool number = false;
    const double value = shown.toDouble(&number);
    EXPECT_TRUE(number) << shown.toStdString();
    EXPECT_NEAR(value, *expected, 0.006) << shown.toStdString();
}
