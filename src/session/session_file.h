#pragma once
// The calls of the session store that differ between systems: where the
// user's store folder is, making that folder for the user alone, and reading
// the file without following a link or trusting a file others could reach.
// session_file.cpp is the POSIX side, session_file_win.cpp the Windows one.

#include <cstddef>
#include <string>

#include "session/session_store.h"

namespace qz::session_file {

// The user's own store folder (a host path with slashes), or empty when the
// system names none.
std::string UserFolder();

// Makes every missing level of `hostFolder`, readable by the user only;
// levels already there are taken as they stand. True when a folder stands
// there afterwards.
bool MakePrivateFolders(const std::string& hostFolder);

// Reads the file at `hostPath` into `bytes` without following a link, and
// only when it is a plain file of at most `maxBytes` that nobody but the
// user could have read or written. Done, Nothing, Link, NotPrivate,
// Unreadable (no plain file, or too large) or Failed.
SessionStore::Outcome ReadPrivateFile(const std::string& hostPath, size_t maxBytes, std::string& bytes);

}  // namespace qz::session_file
