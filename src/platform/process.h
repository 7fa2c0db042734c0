#pragma once
// Runs a program with its arguments as a separate process and waits for it
// to end, bounded, while the caller keeps serving its messages; tells how it
// ended (its exit status, a crash, the time-out, a stop the caller asked
// for). The e-book's help compiler runs through it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// How a program run ended.
struct ProgramEnd {
  enum class How { NotStarted, Exited, Crashed, TimedOut, Stopped };
  How how = How::NotStarted;
  int exitCode = -1;  // for Exited
};

// The host path of the program `name` in the folders of `searchPath` (the
// PATH variable's form: entries separated by ':', or ';' on Windows); empty
// when no folder holds it.
std::string FindProgramOnPath(std::string_view name, std::string_view searchPath);

// Runs `program` with `arguments` in `workFolder` (host paths, UTF-8 on
// POSIX), its output discarded. Calls `serve(ms)` between looks at the
// process and asks `stopRequested` (when given) at each look; after
// `timeoutMs` the program is ended and TimedOut returned, on a stop it is
// ended and Stopped returned; a stop asked before the start starts nothing.
// On POSIX the program leads a process group of its own, and ending it ends
// that whole group at once (whatever the program started goes with it), also
// when it exits by itself; on Linux it is killed when the thread that
// started it dies, so a killed caller leaves no program running.
ProgramEnd RunProgramBounded(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workFolder, int timeoutMs, const std::function<void(int)>& serve,
                             const std::function<bool()>& stopRequested = {});

}  // namespace qz
