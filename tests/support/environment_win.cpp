#include <cstdlib>
#include <filesystem>

#include "platform/host_path.h"
#include "support/environment.h"

namespace qz::test {

// The wide environment, which the program reads (an empty value removes it).
void SetEnvironment(const char* name, const std::optional<std::string>& utf8Value) {
  const std::wstring wideName = host::PathFromUtf8(name).wstring();
  const std::wstring value = utf8Value ? host::PathFromUtf8(*utf8Value).wstring() : std::wstring();
  _wputenv_s(wideName.c_str(), value.c_str());
}

}  // namespace qz::test
