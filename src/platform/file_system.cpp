#include "platform/file_system.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/gbk.h"
#include "platform/host_path.h"

namespace qz::files {

namespace stdfs = std::filesystem;

namespace {

stdfs::path ToPath(std::string_view gbkPath) { return host::PathFromUtf8(HostPath(gbkPath)); }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string HostPath(std::string_view gbkPath) {
  std::string utf8 = gbk::toUtf8(gbkPath);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

bool CreateFolder(std::string_view gbkPath) {
  if (gbkPath.empty()) return false;
  std::error_code ec;
  return stdfs::create_directory(ToPath(gbkPath), ec);
}

bool WriteFile(std::string_view gbkPath, std::string_view bytes) {
  if (gbkPath.empty()) return false;
  std::ofstream out(ToPath(gbkPath), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

std::string ReadFile(std::string_view gbkPath) {
  std::ifstream in(ToPath(gbkPath), std::ios::binary);
  if (!in) return {};
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return data;
}

bool Exists(std::string_view gbkPath) {
  if (gbkPath.empty()) return false;
  std::error_code ec;
  return stdfs::exists(ToPath(gbkPath), ec);
}

bool IsFolder(std::string_view gbkPath) {
  std::error_code ec;
  return stdfs::is_directory(ToPath(gbkPath), ec);
}

bool DeleteFile(std::string_view gbkPath) {
  std::error_code ec;
  const stdfs::path p = ToPath(gbkPath);
  if (stdfs::is_directory(p, ec)) return false;
  return stdfs::remove(p, ec);
}

bool CopyFile(std::string_view gbkFrom, std::string_view gbkTo) {
  std::error_code ec;
  const stdfs::path from = ToPath(gbkFrom);
  if (!stdfs::is_regular_file(from, ec)) return false;
  return host::CopyFileReplacing(from, ToPath(gbkTo));
}

bool MoveFile(std::string_view gbkFrom, std::string_view gbkTo) {
  std::error_code ec;
  const stdfs::path from = ToPath(gbkFrom);
  const stdfs::path to = ToPath(gbkTo);
  if (gbkTo.empty() || !stdfs::is_regular_file(from, ec) || stdfs::is_directory(to, ec)) return false;
  stdfs::rename(from, to, ec);
  if (!ec) return true;
  if (!host::CopyFileReplacing(from, to)) return false;
  stdfs::remove(from, ec);
  return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative match with backtracking to the last "*".
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<Entry> Enumerate(std::string_view gbkFolder, std::string_view pattern) {
  std::vector<Entry> entries;
  std::error_code ec;
  stdfs::directory_iterator it(ToPath(gbkFolder), ec);
  if (ec) return entries;
  for (const stdfs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = gbk::fromUtf8(host::Utf8FromPath(it->path().filename()));
    if (!WildcardMatch(pattern, name)) continue;
    std::error_code ec2;
    entries.push_back({std::move(name), it->is_directory(ec2)});
  }
  // Directory order on POSIX is arbitrary; name order keeps scans repeatable.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace qz::files
