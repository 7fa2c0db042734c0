#pragma once
// Whether a process the test knows by its id has ended: it no longer exists,
// or only its exit status is left for its parent to collect (a process that
// was killed but not yet reaped runs no more).

#include <sys/types.h>

#include <string>

namespace qz::test {

bool ProcessGone(pid_t pid);

// The process id written as text in the file at `path`; 0 when there is none.
pid_t PidInFile(const std::string& path);

}  // namespace qz::test
