#include "session/session_store.h"

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_files.h"
#include "session/session_file.h"
#include "session/sign_in_page.h"

namespace qz {
namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";
// A session is a few dozen cookies; anything much larger is not ours.
constexpr size_t kMaxFileBytes = 1 << 20;

// Whether a field can stand in a line of the file as it is.
bool FitsInLine(std::string_view field) {
  for (unsigned char c : field)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool ParseFlag(std::string_view text, bool& flag) {
  if (text == "TRUE") flag = true;
  else if (text == "FALSE") flag = false;
  else return false;
  return true;
}

bool ParseSeconds(std::string_view text, int64_t& seconds) {
  if (text.empty() || text.size() > 18) return false;
  seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    seconds = seconds * 10 + (c - '0');
  }
  return true;
}

}  // namespace

SessionStore SessionStore::ForUser() { return SessionStore(session_file::UserFolder()); }

SessionStore::SessionStore(std::string hostFolder) : folder_(std::move(hostFolder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string SessionStore::FilePath() const { return folder_.empty() ? std::string() : folder_ + "/session"; }

SessionStore::Outcome SessionStore::Save(const Session& session) const {
  if (folder_.empty() || !SignInComplete(session)) return Outcome::Failed;
  if (!session_file::MakePrivateFolders(folder_)) return Outcome::Failed;
  const std::string path = FilePath();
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
  if (loaded.outcome != Outcome::Done) return loaded;

  Session stored;
  if (!Parse(bytes, stored) || !SignInComplete(stored)) {
    loaded.outcome = Outcome::Unreadable;
    return loaded;
  }
  for (const Cookie& cookie : stored.cookies)
    if (cookie.expires == 0 || cookie.expires > now) loaded.session.cookies.push_back(cookie);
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
  if (host::KindAt(path) == host::Kind::Nothing) return Outcome::Nothing;
  return host::RemoveFile(path) ? Outcome::Done : Outcome::Failed;
}

std::string SessionStore::Serialize(const Session& session) {
  std::string out =
      "# Netscape HTTP Cookie File\n"
      "# A signed-in session of qzdl: whoever has this file is signed in as you.\n";
  for (const Cookie& c : session.cookies) {
    if (c.domain.empty() || c.name.empty() || c.path.empty() || c.expires < 0) continue;
    if (!FitsInLine(c.domain) || !FitsInLine(c.path) || !FitsInLine(c.name) || !FitsInLine(c.value)) continue;
    if (c.domain.front() == '#') continue;  // would read back as a comment
    if (c.httpOnly) out += kHttpOnlyPrefix;
    out += c.domain + '\t' + (c.domain.front() == '.' ? "TRUE" : "FALSE") + '\t' + c.path + '\t' +
           (c.secure ? "TRUE" : "FALSE") + '\t' + std::to_string(c.expires) + '\t' + c.name + '\t' + c.value + '\n';
  }
  return out;
}

bool SessionStore::Parse(std::string_view bytes, Session& session) {
  session = {};
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Cookie cookie;
    if (line.substr(0, kHttpOnlyPrefix.size()) == kHttpOnlyPrefix) {
      cookie.httpOnly = true;
      line.remove_prefix(kHttpOnlyPrefix.size());
    } else if (line.empty() || line.front() == '#') {
      continue;
    }
    std::string_view fields[7];
    size_t count = 0;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      if (count == 7) return false;
      fields[count++] = line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    bool subdomains = false;
    if (count != 7 || fields[0].empty() || fields[2].empty() || fields[5].empty()) return false;
    if (!ParseFlag(fields[1], subdomains) || !ParseFlag(fields[3], cookie.secure) ||
        !ParseSeconds(fields[4], cookie.expires))
      return false;
    for (std::string_view field : fields)
      if (!FitsInLine(field)) return false;
    cookie.domain = std::string(fields[0]);
    cookie.path = std::string(fields[2]);
    cookie.name = std::string(fields[5]);
    cookie.value = std::string(fields[6]);
    session.Set(std::move(cookie));
  }
  return true;
}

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
