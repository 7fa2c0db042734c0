#include "video/media_cache.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/gbk.h"
#include "platform/safe_name.h"
#include "video/cache_folder.h"
#include "video/capture_names.h"
#include "web/transfer_queue.h"
#include "web/url.h"

namespace qz::video {

namespace {

// Bytes of a file's start that tell its format.
constexpr size_t kSniffBytes = 16;
// Copies of one name beyond this are not kept.
constexpr int kMaxCopyNumber = 9999;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The last 4 bytes of `name` when they are one of the five video extensions,
// in the case the name has them; else empty.
std::string VideoExtension(std::string_view name) {
  if (name.size() < 4) return {};
  const std::string_view tail = name.substr(name.size() - 4);
  for (const CapturePattern& p : kCapturePatterns)
    if (Lower(tail) == p.extension) return std::string(tail);
  return {};
}

// The extension a file's first bytes show: an FLV header, or an ISO media
// "ftyp" box whose brand tells 3GP and F4V from plain MP4.
std::string SniffedExtension(std::string_view head) {
  if (head.substr(0, 3) == "FLV") return ".flv";
  if (head.size() >= 12 && head.substr(4, 4) == "ftyp") {
    const std::string_view brand = head.substr(8, 4);
    if (brand.substr(0, 2) == "3g") return ".3gp";
    if (brand == "f4v ") return ".f4v";
    return ".mp4";
  }
  return {};
}

std::string ReadHead(const std::string& gbkPath) {
  std::string head(kSniffBytes, '\0');
  std::ifstream in(host::PathFromUtf8(files::HostPath(gbkPath)), std::ios::binary);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

// An extension taken from an address is kept only when it is a plain word.
bool PlainExtension(std::string_view ext) {
  if (ext.size() < 2 || ext.size() > 9) return false;
  for (char c : ext.substr(1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool IsMediaRequest(std::string_view url, bool loadedAsMedia) {
  const std::string scheme = Lower(url.substr(0, url.find("://")));
  if (scheme != "http" && scheme != "https") return false;
  return loadedAsMedia || !VideoExtension(UrlPath(url)).empty();
}

std::string MediaFileName(std::string_view url, std::string_view head, int n) {
  const std::string_view path = UrlPath(url);
  const std::string segment = gbk::fromUtf8(PercentDecode(path.substr(path.rfind('/') + 1)));
  std::string extension = VideoExtension(segment);
  std::string base = segment.substr(0, segment.size() - extension.size());
  if (extension.empty()) {
    // A dot byte never occurs inside a GBK character.
    const size_t dot = segment.rfind('.');
    const std::string own = dot == std::string::npos ? std::string() : segment.substr(dot);
    if (dot != std::string::npos) base = segment.substr(0, dot);
    extension = SniffedExtension(head);
    if (extension.empty() && PlainExtension(own)) extension = own;
  }
  // Appended piece by piece (GCC 12 misreads a string inserted before a
  // temporary as an overlapping copy in a Release build).
  std::string tail = "[";
  tail += std::to_string(n);
  tail += ']';
  tail += extension;
  return SafeName(base, tail);
}

MediaCache::MediaCache(std::string gbkFolder, bool paused) : folder_(std::move(gbkFolder)), paused_(paused) {}

MediaCache::~MediaCache() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
    paused_ = true;  // nothing new starts now
  }
  closing_ = true;
  for (std::thread& worker : workers) worker.join();
}

void MediaCache::Capture(const std::string& url) {
  // The fragment never reaches the server; the same file is fetched once.
  const std::string address = url.substr(0, url.find('#'));
  std::lock_guard lock(mutex_);
  if (!requested_.insert(address).second) return;
  if (paused_) queued_.push_back(address);
  else Start(address);
}

void MediaCache::Resume() {
  std::lock_guard lock(mutex_);
  paused_ = false;
  for (const std::string& url : queued_) Start(url);
  queued_.clear();
}

void MediaCache::Start(const std::string& url) {
  const int job = static_cast<int>(workers_.size()) + 1;
  ++inFlight_;
  workers_.emplace_back([this, url, job] {
    Fetch(url, job);
    --inFlight_;
  });
}

void MediaCache::Fetch(const std::string& url, int job) {
  // The body streams into a temporary file; two program runs may share the
  // folder, so its name carries a random part besides the job number.
  static thread_local std::mt19937 random(std::random_device{}());
  const std::string temporary = folder_ + ".capture-" + std::to_string(random()) + "-" + std::to_string(job) + ".part";
  HttpResult result;
  if (CreateFolderTree(folder_)) {
    HttpOptions options;
    options.cancel = &closing_;
    HttpClient http(options);
    TransferQueue transfer(http, {Transfer{url, files::HostPath(temporary)}});
    result = transfer.Take(0);
  }
  if (!(result.complete && result.status >= 200 && result.status < 300) || !Store(url, temporary)) {
    files::DeleteFile(temporary);
    std::lock_guard lock(mutex_);
    requested_.erase(url);
  }
}

bool MediaCache::Store(const std::string& url, const std::string& temporary) {
  const std::string head = ReadHead(temporary);
  std::lock_guard lock(mutex_);
  for (int n = 1; n <= kMaxCopyNumber; ++n) {
    const std::string target = folder_ + MediaFileName(url, head, n);
    if (files::Exists(target)) continue;
    std::error_code ec;
    std::filesystem::rename(host::PathFromUtf8(files::HostPath(temporary)), host::PathFromUtf8(files::HostPath(target)),
                            ec);
    return !ec;
  }
  return false;
}

}  // namespace qz::video
