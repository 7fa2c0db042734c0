#pragma once
// Sets or removes an environment variable of the test process (UTF-8 value).

#include <optional>
#include <string>

namespace qz::test {

// nullopt removes the variable.
void SetEnvironment(const char* name, const std::optional<std::string>& utf8Value);

}  // namespace qz::test
