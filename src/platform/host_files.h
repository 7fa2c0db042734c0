#pragma once
// The calls of the file layer that differ between systems, on host paths
// (UTF-8, slashes): what stands at a path, a folder or a new file made there,
// a rename over a target, a removal, a lock file held.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qz::host {

// What stands at a host path, links not followed.
enum class Kind { Nothing, Folder, File, Link, Other };
Kind KindAt(const std::string& hostPath);

enum class MadeFolder { Made, Taken, Failed };  // Taken: something came there first
MadeFolder MakeFolder(const std::string& hostPath);

// Replaces a file or link standing at `to`, not what it leads to; fails on
// a folder. `crossDevice` is set when the two are on different file systems.
bool RenameOver(const std::string& from, const std::string& to, bool& crossDevice);

bool RemoveFile(const std::string& hostPath);

// Makes `to` (nothing may stand there) a second name of the file `from`;
// false where the file system keeps no hard links or refuses this one.
bool HardLink(const std::string& from, const std::string& to);

// Sets the modification time of the regular file at `hostPath` to `seconds`
// since 1970 (UTC), its access time left as it is. A link standing there is
// never followed and never changed: false, as for anything that is not a
// regular file or refuses the change.
bool SetModifiedTime(const std::string& hostPath, int64_t seconds);

// Marks the folder at `hostPath` hidden from the system's file views. On
// Windows that is an attribute of the folder (set here); elsewhere a name
// starting with a dot is what hides a folder, and there is nothing to set.
// False when no real folder stands there (a link is never followed).
bool HideFolder(const std::string& hostPath);

// Reading a file the user names (a cookies file, say): only a regular file
// is read, at most `maxBytes` of it. A pipe, a device or a folder is refused
// without waiting on it, so a pipe nobody writes to cannot hang the program.
enum class ReadOutcome { Done, Missing, NotRegular, TooLarge, Failed };
ReadOutcome ReadRegularFile(const std::string& hostPath, size_t maxBytes, std::string& bytes);

// A number that differs between processes running at once.
unsigned long long ProcessNumber();

// Opens (creating) and locks the file at `path`, held while it is open;
// -1 when it is locked elsewhere or cannot be opened, with `refused` set when
// the folder takes no new file at all (read-only, no permission): waiting
// would not help then. UnlockFile removes it.
std::intptr_t LockFile(const std::string& path, bool& refused);
void UnlockFile(std::intptr_t handle, const std::string& path);

}  // namespace qz::host
