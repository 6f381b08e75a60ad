// The names tests are given after their category, for standards that name none of their own.
#pragma once

#include <QString>

namespace vrt {

// The name of a test type, for standards that give their tests no name of their own (the plate
// tests among the plate and foundation standards have theirs); a type of no category (a custom
// standard may store one) names a pile test in kN, a composite foundation test in kPa.
QString testTypeName(int testType, bool loadInKn);
// The uplift and horizontal test types name their tests whatever the standard's code.
bool namedByTestType(int testType);

} // namespace vrt
