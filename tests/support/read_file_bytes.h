#pragma once
// A file's bytes as they are on disk, for comparing what a test's subject wrote.

#include <filesystem>
#include <string>

namespace qz::test {

// Every byte of the file at the host path; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace qz::test
