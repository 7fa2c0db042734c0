#include "web/file_downloads.h"

#include "platform/file_system.h"

namespace qz {

FileDownloads::FileDownloads(HttpClient& http, std::string_view gbkFolder, std::vector<std::optional<std::string>> urls)
    : http_(http), folder_(gbkFolder), urls_(std::move(urls)), queued_(urls_.size(), 0), temporaries_(urls_.size()) {
  for (size_t i = 0; i < urls_.size(); ++i) {
    if (!urls_[i]) continue;
    queued_[i] = requested_.size();
    requested_.push_back(i);
  }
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
  inFile_ = false;
  localFailure_ = false;
  bytes_.clear();
}

HttpResult FileDownloads::Take(size_t i) {
  Discard();
  current_ = i;
  if (i >= urls_.size() || !urls_[i]) return {};
  HttpResult result = queue_->Take(queued_[i]);
  inFile_ = result.requested;
  localFailure_ = result.fileWriteFailed;
  // Without a temporary file (the folder cannot hold one) the download is
  // made now and held whole, as it would have been at its turn.
  return inFile_ ? result : FetchNow();
}

HttpResult FileDownloads::Retry() {
  Discard();
  if (current_ >= urls_.size() || !urls_[current_]) return {};
  return FetchNow();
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
  if (localFailure_) {
    saved = Saved::Failed;
  } else if (!whole && files::IsPlainFile(gbkTarget)) {
    saved = Saved::KeptOld;
  } else if (inFile_) {
    saved = files::MoveFile(temporaries_[current_], gbkTarget) ? Saved::Written : Saved::Failed;
  } else {
    saved = files::WriteFile(gbkTarget, bytes_) ? Saved::Written : Saved::Failed;
  }
  Discard();
  return saved;
}

}  // namespace qz
