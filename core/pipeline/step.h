#pragma once

#include <functional>

namespace cp {

// The slow steps of the picture pipeline. Each is announced, on the thread that takes it,
// before it is taken: tests watch which thread takes a step, and hold a step until they let it
// go, to see what the windows do meanwhile.
enum class Step { Read, Encode, Decode, Prepare };

using StepWatch = std::function<void(Step)>;

}  // namespace cp
