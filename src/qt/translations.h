#pragma once
// Qt's own texts in Chinese: the buttons of message boxes (确定, 取消, 是, 否),
// the folder picker and the standard context menus.

class QCoreApplication;

namespace qz::qt {

// Loads Qt's zh_CN translations into `application`; false when they are not
// installed (the texts then stay English).
bool LoadChineseTranslations(QCoreApplication& application);

}  // namespace qz::qt
