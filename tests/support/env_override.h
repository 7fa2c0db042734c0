#pragma once
// An environment variable set for one test and restored after it.

#include <optional>
#include <string>

namespace qz::test {

// Sets (or, with nullopt, removes) one environment variable for the life of
// the object. Values are UTF-8; on Windows they go to the wide environment,
// which the program reads.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::optional<std::string>& value);
  ~EnvOverride();
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace qz::test
