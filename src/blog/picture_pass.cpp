#include "blog/picture_pass.h"

#include "blog/page_links.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "shell/root_files.h"
#include "web/text_ops.h"

namespace qz::blog {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = s[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

PictureRow SelectPictureRow(AppContext& app, int row) {
  ReportList& queue = app.lists.pictureQueue;
  queue.SetCurrentRow(row);
  return {queue.Cell(row, picture_column::kPostNumber), queue.Cell(row, picture_column::kTitle),
          queue.Cell(row, picture_column::kCategory), queue.Cell(row, picture_column::kAddress)};
}

bool IsWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

namespace {

// The picture downloads of the first `pictures` rows of 超级列表框2, streamed
// into the download root ahead of their turn.
FileDownloads QueuedPictureDownloads(AppContext& app, const std::string& root, int pictures) {
  std::vector<std::optional<std::string>> urls;
  for (int row = 0; row < pictures; ++row) {
    std::string address = app.lists.pictureQueue.Cell(row, picture_column::kAddress);
    urls.push_back(IsWebAddress(address) ? std::optional<std::string>(std::move(address)) : std::nullopt);
  }
  return FileDownloads(app.http, root, std::move(urls));
}

}  // namespace

bool SavePicture(AppContext& app, const std::string& root, int pictureNumber, const PictureRow& picture,
                 FileDownloads& downloads) {
  const std::string number = text::numberToText(static_cast<long long>(pictureNumber));
  const bool whole = CameWhole(downloads.Take(static_cast<size_t>(pictureNumber - 1)));
  if (app.Cancelled()) return false;
  if (!EnterRootFolder(app, CategoryFolderPath(root, picture.category))) {
    ++app.report.notSaved;
    return false;
  }
  const std::string picturePath = PicturePath(root, picture.category, picture.title, number);
  // A picture that did not come whole keeps a copy an earlier run saved.
  if (downloads.SaveTo(picturePath, whole) == FileDownloads::Saved::Failed) NoteWriteFailure(app, picturePath);
  else if (!whole) ++app.report.notSaved;
  return true;
}

PictureLink LinkToPicture(int pictureNumber, const PictureRow& picture) {
  // The page links the picture by its name relative to the page's own folder.
  const std::string number = text::numberToText(static_cast<long long>(pictureNumber));
  return {picture.address, PageHref(PictureFileName(picture.title, number))};
}

void RunPicturePass(AppContext& app, const std::string& root, int pictures) {
  static const std::string kProgress = G("下载图片");
  FileDownloads downloads = QueuedPictureDownloads(app, root, pictures);
  for (int j = 1; j <= pictures; ++j) {
    if (app.Cancelled()) break;
    app.view.Progress(kProgress, j - 1, pictures);
    SavePicture(app, root, j, SelectPictureRow(app, j - 1), downloads);
  }
  if (app.Cancelled()) return;
  app.view.Progress(kProgress, pictures, pictures);
}

}  // namespace qz::blog
