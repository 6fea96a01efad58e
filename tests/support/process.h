#pragma once

#include <functional>

namespace test {

/// Runs `body` in a child process and waits for it; a failure or crash there fails this test.
/// The child shares the temporary folder and starts from this process's present state, so a test
/// of two "runs" puts both in children and leaves the library untouched itself.
void InNewProcess(const std::function<void()>& body);

}  // namespace test
