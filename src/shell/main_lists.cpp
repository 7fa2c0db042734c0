/*
 * Builds the column captions and widths of the main window's seven lists, in the order each list
 * shows them, when the lists object is made.
 */
#include "shell/main_lists.h"

#include "platform/gbk.h"

namespace qz {

namespace {

// Each caption is passed through G and paired with its width, keeping the order in which the
// columns were given.
std::vector<ListColumn> Columns(std::initializer_list<std::pair<const char*, int>> captions) {
  std::vector<ListColumn> columns;
  for (const auto& [caption, width] : captions) columns.push_back({G(caption), width});
  return columns;
}

}  // namespace

MainLists::MainLists()
    : blog(Columns({{"编号", 40}, {"日志标题", 190}, {"日志分类", 110}, {"发表日期", 150}, {"日志ID", 100}})),
      pictureQueue(Columns({{"ID", 50}, {"日志标题", 160}, {"日志分类", 100}, {"日志图片", 300}})),
      scan(Columns({{"编号", 40}, {"日志标题", 190}, {"日志分类", 110}, {"日志ID", 100}})),
      videos(Columns({{"编号", 40}, {"视频标题", 190}, {"视频地址", 350}})),
      albums(Columns({{"编号", 40}, {"相册名", 150}, {"封面地址", 150}, {"数量", 50}, {"相册ID", 190}})),
      photos(Columns({{"编号", 40}, {"相片名", 150}, {"相册名", 150}, {"上传时间", 100}, {"相片地址", 140}})),
      moods(Columns({{"编号", 40}, {"时间", 130}, {"内容", 180}, {"图片", 40}, {"评论", 40}, {"说说ID", 150}})) {}

}  // namespace qz
