#pragma once
// The picture pass of the blog download, one queued picture at a time: the
// picture is downloaded and saved beside its post page under the name the
// post pass chose for it, T + J + ".jpg" (T + N + " (n)" + J + ".jpg" for a
// post whose page has a suffix, see PostNames; with " (2)", … before ".jpg"
// where an earlier picture of the run has that name, see PictureNames). The
// post pass wrote the page already pointing there. The downloads after the
// current one are already under way, each streaming into its own temporary
// file. A picture address met again in the run is not fetched again: its
// file is made from the first copy saved (see FileDownloads), under the
// name its own row gives it; nor is one the root's record holds whole.

#include <string>
#include <string_view>
#include <vector>

#include "blog/page_links.h"
#include "record/record_book.h"
#include "shell/app_context.h"
#include "web/file_downloads.h"

namespace qz::blog {

// What the pass needs of one row of 超级列表框2.
struct PictureRow {
  std::string number;    // N of the post, column 0
  std::string title;     // T, column 1
  std::string category;  // C, column 2
  std::string address;   // A, column 3
  std::string suffix;    // the suffix of the post's page, not in the list
};

// Selects row `row` of 超级列表框2 and reads it.
PictureRow SelectPictureRow(AppContext& app, int row);

// Only http and https addresses are requested: a page must not make the
// program copy local files (file:) or talk other protocols; any other address
// is a request that cannot be made and gives empty bytes.
bool IsWebAddress(std::string_view address);

// Saves picture number `pictureNumber` (J, counted over the whole run; the
// download of row J - 1) as `fileName` beside its post page. A picture that
// did not come whole counts as not saved (and keeps a picture an earlier run
// saved); a file that cannot be written is a write failure of the action. The
// root's `record` (nullptr: none) learns how it went. Returns whether it was
// saved or kept (not when cancelled or when its folder was refused).
bool SavePicture(AppContext& app, const std::string& root, int pictureNumber, const PictureRow& picture,
                 const std::string& fileName, FileDownloads& downloads, BackupRecord* record);

// The picture's file name: T + J + ".jpg", or T + N + " (n)" + J + ".jpg"
// for a post whose page has a suffix.
std::string PictureName(int pictureNumber, const PictureRow& picture);

// The whole pass over the first rows of 超级列表框2, one per entry of
// `fileNames` (each picture's name in its category folder, as the post pass
// chose it). What the root's record holds whole is not fetched again (see
// MediaFetch).
void RunPicturePass(AppContext& app, const std::string& root, const std::vector<std::string>& fileNames,
                    const RecordBook& records);

}  // namespace qz::blog
