/*
 * Keeps one signed-in session as a cookies file named session in a single folder, the only state
 * the store holds. Save refuses a session that is not signed in, then writes the whole file under
 * a temporary name and renames it into place. Load reads the file only through the private-file
 * check, parses it, and keeps only the cookies that have not expired. Forget removes whatever
 * stands at the file's name. Serialize and Parse are the text form that both Save and Load go
 * through.
 */
#include "session/session_store.h"

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_files.h"
#include "session/cookies_text.h"
#include "session/session_file.h"
#include "session/sign_in_page.h"

namespace qz {
namespace {

// A session is a few dozen cookies; anything much larger is not ours.
constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

SessionStore SessionStore::ForUser() { return SessionStore(session_file::UserFolder()); }

// Trailing slashes are cut, but a lone "/" stays. For example, "/home/a/qzdl//" becomes
// "/home/a/qzdl".
SessionStore::SessionStore(std::string hostFolder) : folder_(std::move(hostFolder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

// An empty folder gives an empty path, so each operation tests folder_ before it touches the disk.
std::string SessionStore::FilePath() const { return folder_.empty() ? std::string() : folder_ + "/session"; }

SessionStore::Outcome SessionStore::Save(const Session& session) const {
  // A session without a uin and a key is refused, so a half-finished sign-in never replaces a good
  // stored one.
  if (folder_.empty() || !SignInComplete(session)) return Outcome::Failed;
  if (!session_file::MakePrivateFolders(folder_)) return Outcome::Failed;
  const std::string path = FilePath();
  // A link gives Link and a folder gives Failed, with nothing written. An absent or ordinary file
  // goes on to be replaced.
  switch (host::KindAt(path)) {
    case host::Kind::Link:
      return Outcome::Link;
    case host::Kind::Folder:
      return Outcome::Failed;
    default:
      break;
  }
  // Created 0600 under a temporary name and renamed over the file: nobody
  // else can open it at any moment, and a failed write leaves the old one.
  files::NewFile file;
  if (!file.OpenInHostFolder(folder_, 0600) || !file.Write(Serialize(session))) return Outcome::Failed;
  return file.CommitHost(path) ? Outcome::Done : Outcome::Failed;
}

SessionStore::Loaded SessionStore::Load(int64_t now) const {
  Loaded loaded;
  if (folder_.empty()) return loaded;
  std::string bytes;
  loaded.outcome = session_file::ReadPrivateFile(FilePath(), kMaxFileBytes, bytes);
  // Any outcome of the private read other than Done is passed back as it is, with an empty
  // session.
  if (loaded.outcome != Outcome::Done) return loaded;

  Session stored;
  // The parse goes into a local session, so loaded.session stays empty when the file cannot be
  // used.
  if (!Parse(bytes, stored) || !SignInComplete(stored)) {
    loaded.outcome = Outcome::Unreadable;
    return loaded;
  }
  for (const Cookie& cookie : stored.cookies)
    if (cookie.expires == 0 || cookie.expires > now) loaded.session.cookies.push_back(cookie);
  // Expired is given only when the file was signed in but the cookies that dropped out were the
  // ones signing in needs.
  if (!SignInComplete(loaded.session)) {
    loaded.session = {};
    loaded.outcome = Outcome::Expired;
  }
  return loaded;
}

SessionStore::Outcome SessionStore::Forget() const {
  if (folder_.empty()) return Outcome::Nothing;
  // A link is removed itself, never what it leads to.
  const std::string path = FilePath();
  // When nothing stands at the name, Forget reports Nothing rather than a failed removal.
  if (host::KindAt(path) == host::Kind::Nothing) return Outcome::Nothing;
  return host::RemoveFile(path) ? Outcome::Done : Outcome::Failed;
}

std::string SessionStore::Serialize(const Session& session) {
  std::string out =
      "# Netscape HTTP Cookie File\n"
      "# A signed-in session of qzdl: whoever has this file is signed in as you.\n";
  for (const Cookie& c : session.cookies) out += WriteCookiesLine(c);
  return out;
}

bool SessionStore::Parse(std::string_view bytes, Session& session) {
  session = {};
  // Once one line is Bad, every later line is treated as Bad without being read, and the session
  // is emptied at the end. Line kinds other than Bad and Cookie are skipped.
  bool whole = true;
  ForEachCookiesFileLine(bytes, [&](std::string_view line, int) {
    Cookie cookie;
    const CookiesLine kind = whole ? ReadCookiesLine(line, kSessionFileRules, cookie) : CookiesLine::Bad;
    if (kind == CookiesLine::Bad) whole = false;
    if (kind == CookiesLine::Cookie) session.Set(std::move(cookie));
  });
  if (!whole) session = {};
  return whole;
}

// Done and Nothing give an empty text, which leaves the user nothing to be shown.
std::string DescribeLoad(SessionStore::Outcome outcome) {
  switch (outcome) {
    case SessionStore::Outcome::Link:
      return G("保存的登录文件是一个链接，未载入");
    case SessionStore::Outcome::NotPrivate:
      return G("保存的登录文件不属于当前用户或可被他人读写，未载入");
    case SessionStore::Outcome::Unreadable:
      return G("保存的登录文件无法识别，未载入");
    case SessionStore::Outcome::Expired:
      return G("保存的登录已过期，请重新登录");
    case SessionStore::Outcome::Failed:
      return G("保存的登录文件无法读取");
    case SessionStore::Outcome::Done:
    case SessionStore::Outcome::Nothing:
      break;
  }
  return {};
}

// Only Link and Failed give text, so a successful save stays silent.
std::string DescribeSave(SessionStore::Outcome outcome) {
  switch (outcome) {
    case SessionStore::Outcome::Link:
      return G("登录文件的位置是一个链接，登录未保存");
    case SessionStore::Outcome::Failed:
      return G("登录未能保存");
    default:
      break;
  }
  return {};
}

}  // namespace qz
