// The names inside the job's work folder. Portable.
#pragma once

#include <string>

namespace ui {

// A leftover work file of an interrupted job: a name ending in ".mp2" or
// ".wav", whatever the case.
bool IsLeftoverWorkFile(const std::u16string& name);

}  // namespace ui
