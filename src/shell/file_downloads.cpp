#include "shell/file_downloads.h"

#include "platform/file_system.h"

namespace qz {

FileDownloads::FileDownloads(HttpClient& http, std::string_view gbkFolder,
                             std::vector<std::optional<std::string>> urls)
    : http_(http), folder_(gbkFolder), urls_(std::move(urls)), queued_(urls_.size(), 0) {
  for (size_t i = 0; i < urls_.size(); ++i) {
    if (!urls_[i]) continue;
    queued_[i] = requested_.size();
    requested_.push_back(i);
  }
  queue_ = std::make_unique<TransferQueue>(http_, requested_.size(), [this](size_t k) {
    const size_t i = requested_[k];
    return Transfer{*urls_[i], files::HostPath(Temporary(i))};
  });
}

FileDownloads::~FileDownloads() {
  Discard();
  queue_.reset();  // removes the temporaries of downloads nobody took
}

std::string FileDownloads::Temporary(size_t i) const {
  // The name ends in the byte 0xFF, which is no GBK character: the host name
  // ends in a replacement mark (U+FFFD), which SafeName never gives a name
  // (it keeps only whole GBK characters), so a temporary can never stand
  // where a folder or file of the download tree must go. A trailing dot would
  // do on POSIX, but Windows strips trailing dots and blanks from names.
  return folder_ + "\\~qzdl" + std::to_string(i + 1) + ".part\xFF";
}

void FileDownloads::Discard() {
  if (inFile_) files::DeleteFile(Temporary(current_));
  inFile_ = false;
  bytes_.clear();
}

HttpResult FileDownloads::Take(size_t i) {
  Discard();
  current_ = i;
  if (i >= urls_.size() || !urls_[i]) return {};
  HttpResult result = queue_->Take(queued_[i]);
  inFile_ = result.requested;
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
  TransferQueue one(http_, {{url, files::HostPath(Temporary(current_))}});
  HttpResult result = one.Take(0);
  inFile_ = result.requested;
  if (inFile_) return result;
  result = http_.Get(url);
  bytes_ = std::move(result.body);
  result.body.clear();
  return result;
}

bool FileDownloads::SaveTo(std::string_view gbkTarget) {
  bool written = false;
  if (inFile_) {
    written = files::MoveFile(Temporary(current_), gbkTarget);
  } else {
    written = files::WriteFile(gbkTarget, bytes_);
  }
  Discard();
  return written;
}

}  // namespace qz
