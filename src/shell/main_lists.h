#pragma once
// The six report lists of the main window, with their columns.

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
};

}  // namespace qz
