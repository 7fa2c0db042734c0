#pragma once
// Windows: programs the tests start. Every child goes into one job object
// that ends its processes when the test program ends, however it ends, so a
// crashed test leaves no server behind holding its output open.

#include <windows.h>

#include <string>
#include <vector>

namespace qz::test {

// One argument as the C runtime splits a command line again.
std::wstring QuoteArgument(const std::string& utf8);

// Starts `args` (args[0] the program) with the given standard output and
// error (nullptr: the null device). Returns false when no child was made.
bool StartWindowsChild(const std::vector<std::string>& args, HANDLE stdoutHandle, HANDLE stderrHandle,
                       PROCESS_INFORMATION& info);

}  // namespace qz::test
