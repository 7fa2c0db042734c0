#include <stdlib.h>

#include "support/env_override.h"
#include "support/wide_text_win.h"

namespace qz::test {

namespace {

// An empty value removes the variable from the wide environment.
void SetWide(const char* name, const std::optional<std::string>& utf8Value) {
  const std::wstring value = utf8Value ? WideFromUtf8(*utf8Value) : std::wstring();
  _wputenv_s(WideFromUtf8(name).c_str(), value.c_str());
}

}  // namespace

EnvOverride::EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const wchar_t* old = _wgetenv(WideFromUtf8(name).c_str())) old_ = Utf8FromWide(old);
  SetWide(name, value);
}

EnvOverride::~EnvOverride() { SetWide(name_, old_); }

}  // namespace qz::test
