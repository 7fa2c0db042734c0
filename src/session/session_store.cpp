#include "session/session_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "session/sign_in_page.h"

namespace qz {
namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";
// A session is a few dozen cookies; anything much larger is not ours.
constexpr off_t kMaxFileBytes = 1 << 20;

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

// Makes every missing level of `hostFolder` readable by the owner only;
// levels already there are taken as they stand. True when a folder stands
// there afterwards.
bool MakePrivateFolders(const std::string& hostFolder) {
  struct stat st {};
  if (stat(hostFolder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t cut = hostFolder.find_last_of('/');
  if (cut != std::string::npos && cut > 0 && !MakePrivateFolders(hostFolder.substr(0, cut))) return false;
  if (mkdir(hostFolder.c_str(), 0700) == 0) return true;
  return errno == EEXIST && stat(hostFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

SessionStore SessionStore::ForUser() {
  auto below = [](const char* base, const char* rest) {
    std::string folder = base;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return SessionStore(folder + rest);
  };
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is to be ignored, as if it were not set.
  if (config && config[0] == '/') return below(config, "/qzdl");
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return below(home, "/.config/qzdl");
  return SessionStore(std::string());
}

SessionStore::SessionStore(std::string hostFolder) : folder_(std::move(hostFolder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string SessionStore::FilePath() const { return folder_.empty() ? std::string() : folder_ + "/session"; }

SessionStore::Outcome SessionStore::Save(const Session& session) const {
  if (folder_.empty() || !SignInComplete(session)) return Outcome::Failed;
  if (!MakePrivateFolders(folder_)) return Outcome::Failed;
  const std::string path = FilePath();
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return Outcome::Link;
    if (S_ISDIR(st.st_mode)) return Outcome::Failed;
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
  // Not following a link, and not waiting on a pipe put in the file's place.
  const int fd = open(FilePath().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) loaded.outcome = Outcome::Nothing;
    else if (errno == ELOOP) loaded.outcome = Outcome::Link;
    else loaded.outcome = Outcome::Failed;
    return loaded;
  }
  struct stat st {};
  std::string bytes;
  if (fstat(fd, &st) != 0) {
    loaded.outcome = Outcome::Failed;
  } else if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
    loaded.outcome = Outcome::Unreadable;
  } else if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    // Another user's file, or one others could read (and so have taken the
    // session from) or write (and so have put a session of theirs in).
    loaded.outcome = Outcome::NotPrivate;
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got < bytes.size()) loaded.outcome = Outcome::Failed;
    else loaded.outcome = Outcome::Done;
  }
  close(fd);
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
  if (unlink(FilePath().c_str()) == 0) return Outcome::Done;
  return errno == ENOENT || errno == ENOTDIR ? Outcome::Nothing : Outcome::Failed;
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
