/*
 * Runs the picture pass. RunPicturePass reads each queued row's address and target path and lets
 * PlanMediaFetch mark which pictures are held or left alone. FileDownloads starts on the planned
 * URLs. The rows are then walked in order, and SavePicture takes each row's download, writes it
 * into its category folder and notes the outcome in the root's record. PictureName builds the
 * names from title, post number, suffix and J.
 */
#include "blog/picture_pass.h"

#include "blog/page_links.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "record/media_plan.h"
#include "shell/media_turn.h"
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
  return {queue.Cell(row, picture_column::kPostNumber),
          queue.Cell(row, picture_column::kTitle),
          queue.Cell(row, picture_column::kCategory),
          queue.Cell(row, picture_column::kAddress),
          {}};
}

bool IsWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

namespace {

std::string PictureNumber(int pictureNumber) { return text::numberToText(static_cast<long long>(pictureNumber)); }

// What follows the title in the picture's name.
std::string PictureNumberPart(int pictureNumber, const std::string& postNumber, const std::string& suffix) {
  // With no suffix, J = 12 gives "12". With post number "7" and suffix " (2)", J = 12 gives "7
  // (2)12".
  return suffix.empty() ? PictureNumber(pictureNumber) : postNumber + suffix + PictureNumber(pictureNumber);
}

}  // namespace

std::string PictureName(int pictureNumber, const PictureRow& picture) {
  return PictureFileName(picture.title, PictureNumberPart(pictureNumber, picture.number, picture.suffix));
}

bool SavePicture(AppContext& app, const std::string& root, int pictureNumber, const PictureRow& picture,
                 const std::string& fileName, FileDownloads& downloads, BackupRecord* record) {
  // Downloads are counted from zero, so picture J takes entry J - 1, and it is taken before the
  // cancel check.
  const bool whole = CameWhole(downloads.Take(static_cast<size_t>(pictureNumber - 1)));
  if (app.Cancelled()) return false;
  const std::string picturePath = CategoryFolderPath(root, picture.category) + "\\" + fileName;
  // A refused folder counts the picture as not saved and records a failed save, whatever was
  // downloaded.
  if (!EnterRootFolder(app, CategoryFolderPath(root, picture.category))) {
    ++app.report.notSaved;
    RecordMediaTurn(record, picturePath, item_kind::kPicture, picture.address, FileDownloads::Saved::Failed, whole);
    return false;
  }
  // A picture that did not come whole keeps a copy an earlier run saved.
  const FileDownloads::Saved saved = downloads.SaveTo(picturePath, whole);
  // A failed write is reported as a write failure, not in notSaved; a save of a download that did
  // not come whole adds to notSaved.
  if (saved == FileDownloads::Saved::Failed) NoteWriteFailure(app, picturePath);
  else if (!whole) ++app.report.notSaved;
  RecordMediaTurn(record, picturePath, item_kind::kPicture, picture.address, saved, whole);
  return true;
}

void RunPicturePass(AppContext& app, const std::string& root, const std::vector<std::string>& fileNames,
                    const RecordBook& records) {
  const int pictures = static_cast<int>(fileNames.size());
  static const std::string kProgress = G("下载图片");
  // Every picture is requested ahead of its turn and streams into the
  // download root, except those the root's record holds already.
  std::vector<std::string> addresses, paths;
  const ReportList& queue = app.lists.pictureQueue;
  for (int row = 0; row < pictures; ++row) {
    addresses.push_back(queue.Cell(row, picture_column::kAddress));
    paths.push_back(CategoryFolderPath(root, queue.Cell(row, picture_column::kCategory)) + "\\" +
                    fileNames[static_cast<size_t>(row)]);
  }
  std::vector<MediaItem> items;
  for (size_t i = 0; i < addresses.size(); ++i)
    items.push_back(
        {IsWebAddress(addresses[i]) ? std::optional<std::string_view>(addresses[i]) : std::nullopt, paths[i]});
  const MediaPlan plan = PlanMediaFetch(records, app.mediaFetch, items);
  FileDownloads downloads(app.http, root, plan.urls, plan.wholeCopies);
  // J starts at 1 to match the numbering PictureName used; i = J - 1 indexes the rows, the plan
  // and fileNames.
  for (int j = 1; j <= pictures; ++j) {
    if (app.Cancelled()) break;
    app.view.Progress(kProgress, j - 1, pictures);
    const size_t i = static_cast<size_t>(j - 1);
    const PictureRow picture = SelectPictureRow(app, j - 1);
    // Held or left-alone rows are still selected and advance the progress, but nothing is saved
    // for them.
    if (plan.held[i] || plan.leftAlone[i]) continue;
    SavePicture(app, root, j, picture, fileNames[i], downloads, records.For(items[i].path));
  }
  if (app.Cancelled()) return;
  app.view.Progress(kProgress, pictures, pictures);
}

}  // namespace qz::blog
