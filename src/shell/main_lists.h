#pragma once
// The report lists of the main window, with their columns.

#include "platform/report_list.h"

namespace qz {

struct MainLists {
  MainLists();
  ReportList blog;          // 超级列表框_日志
  ReportList pictureQueue;  // 超级列表框2
  ReportList scan;          // 超级列表框_日志1
  ReportList videos;        // 超级列表框_视频
  ReportList albums;        // 超级列表框_相册
  ReportList photos;        // 超级列表框_相片
  ReportList moods;         // 超级列表框_说说
  // The blog list lacks posts: title pages its listing could not read, or a
  // listing stopped part way. A list page made from it would hold fewer rows
  // than the account has.
  bool blogIncomplete = false;
};

// The column numbers of each list, counted from 0 in the order of its
// captions.
namespace blog_column {
inline constexpr int kNumber = 0;    // 编号
inline constexpr int kTitle = 1;     // 日志标题
inline constexpr int kCategory = 2;  // 日志分类
inline constexpr int kDate = 3;      // 发表日期
inline constexpr int kId = 4;        // 日志ID
}  // namespace blog_column

namespace picture_column {
inline constexpr int kPostNumber = 0;  // ID: the number of the post the picture is in
inline constexpr int kTitle = 1;       // 日志标题
inline constexpr int kCategory = 2;    // 日志分类
inline constexpr int kAddress = 3;     // 日志图片
}  // namespace picture_column

namespace scan_column {
inline constexpr int kNumber = 0;    // 编号
inline constexpr int kTitle = 1;     // 日志标题
inline constexpr int kCategory = 2;  // 日志分类
inline constexpr int kId = 3;        // 日志ID
}  // namespace scan_column

namespace video_column {
inline constexpr int kNumber = 0;   // 编号
inline constexpr int kTitle = 1;    // 视频标题
inline constexpr int kAddress = 2;  // 视频地址
}  // namespace video_column

namespace album_column {
inline constexpr int kNumber = 0;  // 编号
inline constexpr int kName = 1;    // 相册名
inline constexpr int kCover = 2;   // 封面地址
inline constexpr int kCount = 3;   // 数量
inline constexpr int kId = 4;      // 相册ID
}  // namespace album_column

namespace photo_column {
inline constexpr int kNumber = 0;      // 编号
inline constexpr int kName = 1;        // 相片名
inline constexpr int kAlbum = 2;       // 相册名
inline constexpr int kUploadTime = 3;  // 上传时间
inline constexpr int kAddress = 4;     // 相片地址
}  // namespace photo_column

namespace mood_column {
inline constexpr int kNumber = 0;    // 编号
inline constexpr int kTime = 1;      // 时间
inline constexpr int kText = 2;      // 内容
inline constexpr int kPictures = 3;  // 图片: the post's number of pictures
inline constexpr int kComments = 4;  // 评论: its number of comments
inline constexpr int kId = 5;        // 说说ID
}  // namespace mood_column

}  // namespace qz
