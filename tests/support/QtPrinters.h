// How gtest prints Qt values in its failure messages (as readable text, not as bytes); one
// definition for every test file, so that files compiled together in one unit agree.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
