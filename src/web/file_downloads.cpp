#include "web/file_downloads.h"

#include <cctype>
#include <set>

#include "platform/file_system.h"

namespace qz {

namespace {

constexpr size_t kNotQueued = static_cast<size_t>(-1);

// A path with ASCII letters in one case: on a file system that ignores case
// two such paths name one file. (A GBK trail byte may fold too, which can only
// make two files look like one: a copy forgotten, its address fetched again.)
std::string Folded(std::string_view gbkPath) {
  std::string folded(gbkPath);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

FileDownloads::FileDownloads(HttpClient& http, std::string_view gbkFolder, std::vector<std::optional<std::string>> urls,
                             const std::map<std::string, std::string>& wholeCopies)
    : http_(http),
      folder_(gbkFolder),
      urls_(std::move(urls)),
      queued_(urls_.size(), kNotQueued),
      wantedLater_(urls_.size(), false),
      temporaries_(urls_.size()) {
  // What a handed-in copy stands for: a download that came whole.
  HttpResult held;
  held.requested = true;
  held.complete = true;
  held.status = 200;
  // Only the copies some download asks for are kept (a re-run over a whole
  // backup hands in one for every file and asks for none of them).
  std::set<std::string_view> seen;
  for (const std::optional<std::string>& url : urls_)
    if (url) seen.insert(*url);
  for (const auto& [url, path] : wholeCopies) {
    if (!seen.count(url)) continue;
    copies_.emplace(url, Copy{path, held});
    copied_.emplace(Folded(path), url);
  }
  seen.clear();
  for (size_t i = 0; i < urls_.size(); ++i) {
    if (!urls_[i] || copies_.count(*urls_[i]) || !seen.insert(*urls_[i]).second) continue;
    queued_[i] = requested_.size();
    requested_.push_back(i);
  }
  // Which downloads have their address again further on: only their files
  // are kept in mind as copies (a large run of distinct addresses keeps none).
  seen.clear();
  for (size_t i = urls_.size(); i-- > 0;)
    if (urls_[i] && !seen.insert(*urls_[i]).second) wantedLater_[i] = true;
  queue_ = std::make_unique<TransferQueue>(http_, requested_.size(), [this](size_t k) {
    const size_t i = requested_[k];
    temporaries_[i] = files::TemporaryPath(folder_);
    return Transfer{*urls_[i], files::HostPath(temporaries_[i])};
  });
}

FileDownloads::~FileDownloads() {
  Discard();
  queue_.reset();  // removes the temporaries of downloads nobody took
}

void FileDownloads::Discard() {
  if (inFile_) files::DeleteFile(temporaries_[current_]);
  // The name is not wanted again (a retry makes a new one).
  if (current_ < temporaries_.size()) std::string().swap(temporaries_[current_]);
  inFile_ = false;
  localFailure_ = false;
  bytes_.clear();
  taken_ = {};
  copy_.clear();
}

HttpResult FileDownloads::Taken(HttpResult result) {
  taken_ = result;
  taken_.body.clear();
  return result;
}

HttpResult FileDownloads::Take(size_t i) {
  Discard();
  current_ = i;
  if (i >= urls_.size() || !urls_[i]) return {};
  if (queued_[i] == kNotQueued) {
    if (const auto copy = copies_.find(*urls_[i]); copy != copies_.end()) {
      copy_ = copy->second.path;
      taken_ = copy->second.result;
      return taken_;
    }
    return Taken(FetchNow());
  }
  HttpResult result = queue_->Take(queued_[i]);
  inFile_ = result.requested;
  localFailure_ = result.fileWriteFailed;
  // Without a temporary file (the folder cannot hold one) the download is
  // made now and held whole, as it would have been at its turn.
  return Taken(inFile_ ? result : FetchNow());
}

HttpResult FileDownloads::Retry() {
  Discard();
  if (current_ >= urls_.size() || !urls_[current_]) return {};
  return Taken(FetchNow());
}

HttpResult FileDownloads::FetchNow() {
  const std::string& url = *urls_[current_];
  temporaries_[current_] = files::TemporaryPath(folder_);
  TransferQueue one(http_, {{url, files::HostPath(temporaries_[current_])}});
  HttpResult result = one.Take(0);
  inFile_ = result.requested;
  localFailure_ = result.fileWriteFailed;
  if (inFile_) return result;
  result = http_.Get(url);
  bytes_ = std::move(result.body);
  result.body.clear();
  return result;
}

FileDownloads::Saved FileDownloads::SaveTo(std::string_view gbkTarget, bool whole) {
  Saved saved = Saved::Failed;
  if (!copy_.empty() && Folded(copy_) == Folded(gbkTarget) && files::IsPlainFile(gbkTarget)) {
    Discard();
    return Saved::Held;
  }
  if (!copy_.empty()) {
    saved = files::LinkOrCopyFile(copy_, gbkTarget) ? Saved::Written : Saved::Failed;
  } else if (localFailure_) {
    saved = Saved::Failed;
  } else if (!whole && files::IsPlainFile(gbkTarget)) {
    saved = Saved::KeptOld;
  } else if (inFile_) {
    saved = files::MoveFile(temporaries_[current_], gbkTarget) ? Saved::Written : Saved::Failed;
  } else {
    saved = files::WriteFile(gbkTarget, bytes_) ? Saved::Written : Saved::Failed;
  }
  if (saved == Saved::Written) NoteSaved(gbkTarget, whole);
  Discard();
  return saved;
}

void FileDownloads::NoteSaved(std::string_view gbkTarget, bool whole) {
  // Whatever copy stood at the target is gone: its address has none now.
  const std::string key = Folded(gbkTarget);
  const auto [from, to] = copied_.equal_range(key);
  for (auto it = from; it != to; ++it) copies_.erase(it->second);
  copied_.erase(from, to);
  const std::optional<std::string>& url = urls_[current_];
  if (!whole || !url || !wantedLater_[current_] || copies_.count(*url)) return;
  copies_.emplace(*url, Copy{std::string(gbkTarget), taken_});
  copied_.emplace(key, *url);
}

}  // namespace qz
