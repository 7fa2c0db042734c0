#pragma once
// Host paths from UTF-8 texts. On Windows a narrow string handed to
// std::filesystem::path, fopen or a file stream is read in the ANSI code page,
// not as UTF-8, so every path the program builds goes through these.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace qz::host {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// The value of an environment variable in UTF-8; empty when it is not set.
std::string Environment(const char* name);

// fopen for a UTF-8 path; nullptr when it cannot be opened.
std::FILE* OpenFile(std::string_view utf8Path, const char* mode);

// Copies a regular file over `to`, replacing a file there.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace qz::host
