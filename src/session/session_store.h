#pragma once
// The remembered sign-in: one file, `session`, in the user's own
// configuration folder (qzdl below $XDG_CONFIG_HOME, else ~/.config; on
// Windows qzdl in %APPDATA%). It holds the session's cookies, which are as
// good as the account's password for a while, so the file is the owner's
// alone from its creation on (0600), is never written through a link, and is
// not believed when anyone else could have read or written it.
//
// The file is a Netscape cookies.txt, the form browsers export cookies in,
// so it can be handed to the command line's cookies option as it stands.

#include <string>
#include <string_view>

#include "session/session.h"

namespace qz {

class SessionStore {
 public:
  // The store of the user running the program: $XDG_CONFIG_HOME/qzdl when
  // that is an absolute path, else $HOME/.config/qzdl; on Windows
  // %APPDATA%/qzdl. A store without a folder (no home) saves and loads
  // nothing.
  static SessionStore ForUser();
  // A store in `hostFolder` (a host path; created when first saved to).
  explicit SessionStore(std::string hostFolder);

  const std::string& Folder() const { return folder_; }
  // The file's host path; empty for a store without a folder.
  std::string FilePath() const;

  enum class Outcome {
    Done,        // saved, loaded, or forgotten
    Nothing,     // load: no file there (or forget: none was there)
    Link,        // a link stands at the file's name: never read or replaced
    NotPrivate,  // load: another owns the file, or others may read or write it
    Unreadable,  // load: not a session file, or no signed-in session in it
    Expired,     // load: the session's cookies have expired
    Failed,      // the folder or the file could not be made, read or removed
  };
  struct Loaded {
    Outcome outcome = Outcome::Nothing;
    Session session;  // empty unless outcome is Done
  };

  // Replaces the stored session with `session` (which must be signed in).
  Outcome Save(const Session& session) const;
  // The stored session. `now` (seconds since 1970) drops expired cookies.
  Loaded Load(int64_t now) const;
  // Removes the stored session. Done or Nothing both leave no file there.
  Outcome Forget() const;

  // The file's bytes for a session, and a session read back from them
  // (false, and an empty session, when the bytes are no cookies file).
  // Cookies with a field that could break a line are not written: a value
  // carrying a line break must not smuggle a cookie of its own into the file.
  static std::string Serialize(const Session& session);
  static bool Parse(std::string_view bytes, Session& session);

 private:
  std::string folder_;
};

// What an outcome means to the user, as a GBK text for the status bar.
std::string DescribeLoad(SessionStore::Outcome outcome);
std::string DescribeSave(SessionStore::Outcome outcome);

}  // namespace qz
