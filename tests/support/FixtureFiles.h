// Where the checked-in data files of the tests are.
#pragma once

#include <QString>

inline const QString Fixtures = QStringLiteral(VRT_FIXTURES "/files/");
