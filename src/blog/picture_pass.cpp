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
  return {queue.Cell(row, 0), queue.Cell(row, 1), queue.Cell(row, 2), queue.Cell(row, 3)};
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
    std::string address = app.lists.pictureQueue.Cell(row, 3);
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

void LinkPostPage(AppContext& app, const std::string& pagePath, const std::vector<PictureLink>& links) {
  const std::string page = text::bytesToText(files::ReadFile(pagePath));
  const PictureLinkResult linked = PointPageAtPictures(page, links);
  if (linked.replacements > 0) SaveRootFile(app, pagePath, linked.page);
}

void RunPicturePass(AppContext& app, const std::string& root, int pictures) {
  static const std::string kProgress = G("下载图片");
  FileDownloads downloads = QueuedPictureDownloads(app, root, pictures);
  // The pictures of one post follow each other in the queue: its page is
  // rewritten once, after its last picture.
  std::string pagePath;
  std::vector<PictureLink> links;
  for (int j = 1; j <= pictures; ++j) {
    if (app.Cancelled()) break;
    app.view.Progress(kProgress, j - 1, pictures);
    const PictureRow picture = SelectPictureRow(app, j - 1);
    std::string path = PostPagePath(root, picture.category, picture.title, picture.number);
    if (path != pagePath && !links.empty()) {
      LinkPostPage(app, pagePath, links);
      links.clear();
    }
    pagePath = std::move(path);
    if (SavePicture(app, root, j, picture, downloads)) links.push_back(LinkToPicture(j, picture));
  }
  // A cancelled pass still points the page at the pictures it saved.
  if (!links.empty()) LinkPostPage(app, pagePath, links);
  if (app.Cancelled()) return;
  app.view.Progress(kProgress, pictures, pictures);
}

}  // namespace qz::blog
