#include "qt/main_window_layout.h"

namespace qz::qt {

namespace {

using K = ControlKind;

constexpr ControlPlace kLayout[] = {
    {"标签1", "", K::Label, {27, 46, 56, 24}, "QQ号码"},
    {"编辑框1", "", K::Edit, {80, 46, 96, 24}, ""},
    {"标签2", "", K::Label, {204, 46, 76, 24}, "选择保存位置"},
    {"保存位置", "", K::Edit, {281, 46, 96, 24}, ""},
    {"浏览", "", K::Button, {384, 46, 56, 24}, "浏览"},
    {"使用说明", "", K::Link, {498, 5, 56, 20}, "使用说明"},
    {"联系作者", "", K::Link, {574, 5, 56, 20}, "联系作者"},
    // Added beside the two designed links, as wide as they are and keeping
    // their spacing.
    {"登录", "", K::Link, {422, 5, 56, 20}, "登录"},
    {"到目录", "", K::Button, {520, 543, 88, 24}, "到下载目录"},
    {"状态条1", "", K::StatusBar, {0, 440, 572, 20}, ""},
    {"选择夹1", "", K::Tabs, {2, 7, 630, 600}, ""},

    {"超级列表框_日志", "page1", K::List, {16, 103, 594, 416}, ""},
    {"生成CHM", "page1", K::Button, {306, 539, 104, 24}, "生成CHM电子书"},
    {"保存为文本", "page1", K::Button, {196, 540, 88, 24}, "保存为文本"},
    {"下载", "page1", K::Button, {86, 540, 88, 24}, "下载日志"},
    {"查看日志", "page1", K::Button, {490, 39, 109, 24}, "查看日志列表"},
    {"分组框2", "page1", K::Group, {8, 80, 613, 507}, ""},
    {"选择框1", "分组框2", K::CheckBox, {5, 458, 16, 16}, "选择框"},
    // Two lines on the screen: the line break of the designed text is CR LF,
    // which Qt writes as LF.
    {"标签4", "分组框2", K::Label, {21, 460, 51, 24}, "是否下载\n日志评论"},
    {"分组框7", "分组框2", K::Group, {4, 9, 604, 440}, "日志列表"},
    {"超级列表框2", "分组框2", K::List, {8, 204, 589, 240}, ""},
    {"超文本浏览框1", "分组框2", K::Browser, {446, 17, 152, 134}, ""},
    {"分组框1", "page1", K::Group, {8, 21, 613, 53}, ""},

    {"下载1", "page2", K::Button, {17, 540, 88, 24}, "下载相册"},
    {"查看相册", "page2", K::Button, {490, 39, 109, 24}, "查看相册列表"},
    {"分组框4", "page2", K::Group, {8, 80, 613, 507}, ""},
    {"分组框5", "分组框4", K::Group, {4, 8, 604, 192}, "相册列表"},
    {"超级列表框_相册", "分组框4", K::List, {8, 23, 594, 168}, ""},
    {"分组框6", "分组框4", K::Group, {4, 202, 604, 247}, "相片列表"},
    {"超级列表框_相片", "分组框4", K::List, {8, 215, 594, 224}, ""},
    {"分组框3", "page2", K::Group, {8, 21, 613, 53}, ""},

    {"查看视频", "page3", K::Button, {490, 39, 109, 24}, "查看视频列表"},
    {"分组框9", "page3", K::Group, {8, 80, 613, 507}, ""},
    {"标签3", "分组框9", K::Label, {8, 453, 256, 24}, "* 双击上面列表中检测到的视频进入下载窗口。"},
    {"分组框10", "分组框9", K::Group, {4, 8, 604, 440}, "视频列表"},
    {"超级列表框_视频", "分组框10", K::List, {4, 15, 594, 416}, ""},
    {"超级列表框_日志1", "分组框10", K::List, {52, 103, 472, 289}, ""},
    {"分组框8", "page3", K::Group, {8, 21, 613, 53}, ""},

    // The short posts: page 3's frames, with the list where the video list
    // is; the two downloads in the bottom row where page 2 has 下载相册,
    // 22 pixels apart as page 1's buttons are.
    {"下载说说", "page4", K::Button, {17, 540, 88, 24}, "下载说说"},
    {"下载留言板", "page4", K::Button, {127, 540, 88, 24}, "下载留言板"},
    {"查看说说列表", "page4", K::Button, {490, 39, 109, 24}, "查看说说列表"},
    {"分组框12", "page4", K::Group, {8, 80, 613, 507}, ""},
    {"分组框13", "分组框12", K::Group, {4, 8, 604, 440}, "说说列表"},
    {"超级列表框_说说", "分组框13", K::List, {4, 15, 594, 416}, ""},
    {"分组框11", "page4", K::Group, {8, 21, 613, 53}, ""},
};

}  // namespace

std::span<const ControlPlace> MainWindowLayout() { return kLayout; }

}  // namespace qz::qt
