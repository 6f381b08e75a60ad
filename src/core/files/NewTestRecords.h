// The reference record of a new test: the generator its kind, standard and test type call for.
#pragma once

#include "core/base/UniformRandom.h"
#include "core/files/NewTestForm.h"

namespace vrt {

// The new-test dialog's record generator, drawing from `random` (the program's one source).
RecordTableGenerator newTestRecordGenerator(UniformSource& random);

} // namespace vrt
