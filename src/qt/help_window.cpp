#include "qt/help_window.h"

#include <QPushButton>

namespace qz::qt {

namespace {

struct HelpLabel {
  const char* name;
  QRect place;
  const char* text;
};

// The texts stand as written, full-width and half-width punctuation mixed.
constexpr HelpLabel kHelpLabels[] = {
    {"标签1", {19, 8, 128, 24}, "下载日志使用说明："},
    {"标签4", {18, 42, 535, 18}, "1.确保要下载的QQ空间为完全开放空间。(如刚刚重新设置开放的请稍等2分钟后再试)"},
    {"标签5", {18, 68, 535, 20}, "2.输入QQ后，点击查看日志列表，得到列表后点击下载日志即可下载,默认为html格式"},
    {"标签6", {18, 96, 535, 20}, "3.如需保存成文本格式就点击“保存为文本”，如需保存成电子书就点击“生成chm格式”。"},
    {"标签7", {18, 124, 535, 20}, "4.由于日志图片过多等原因，会出现假死现象，只需等待软件提示下载完成即可,无需结束进程"},
    {"标签8", {18, 152, 576, 20}, "5.腾讯对此类批量下载软件有访问限制,一天最多为1000次，超过会被限制权限，如有问题请反馈"},
    {"标签2", {19, 176, 128, 24}, "下载相册使用说明："},
    {"标签3", {18, 208, 535, 18}, "1.确保要下载的QQ空间为完全开放空间。(如刚刚重新设置开放的请稍等2分钟后再试)"},
    {"标签9", {18, 234, 535, 20}, "2.输入QQ后，点击查看相册列表，得到列表后点击下载相册即可下载所有相册中的相片。"},
    {"标签10", {18, 262, 535, 20}, "3.如需单独下载某一相册，只需双击相册列表中的相册项目，再点击下载相册即可下载该相册。"},
    {"标签11", {18, 290, 535, 20}, "4.由于相册图片过大过多等原因，会出现假死现象，只需等待软件提示下载完成即可,无需结束进程"},
    {"标签12", {19, 315, 128, 24}, "下载视频使用说明："},
    {"标签13", {18, 347, 535, 18}, "1.确保要下载的QQ空间为完全开放空间。(如刚刚重新设置开放的请稍等2分钟后再试)"},
    {"标签14", {18, 373, 535, 20}, "2.输入QQ后，点击查看视频列表，得到列表后双击需要下载的视频进入下载窗口。"},
    {"标签15", {18, 401, 535, 20}, "3.进入下载窗口后，点击播放视频，等视频加载完成后，双击得到的视频文件，即可完成下载。"},
    {"标签16", {18, 429, 535, 20}, "4.由于空间日志过多等原因，会出现假死现象，只需等待软件提示检测视频完成即可,无需结束进程"},
};

}  // namespace

HelpWindow::HelpWindow(QWidget* owner)
    : SmallWindow(owner, QStringLiteral("VorlixQQ日志下载器 使用说明"), QSize(563, 543)) {
  for (const auto& label : kHelpLabels) AddLabel(label.name, label.place, QString::fromUtf8(label.text));
  QPushButton* close = AddButton("按钮1", QRect(456, 466, 80, 24), QStringLiteral("关闭"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void OpenHelpWindow(QWidget* owner) {
  HelpWindow window(owner);
  window.exec();
}

}  // namespace qz::qt
