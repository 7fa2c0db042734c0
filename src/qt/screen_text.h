#pragma once
// Texts are GBK inside the program and UTF-16 on the screen; these two are the
// only crossings between them in the window code.

#include <QString>
#include <string>

#include "platform/gbk.h"

namespace qz::qt {

inline QString ToScreen(const std::string& gbk) { return QString::fromUtf8(gbk::toUtf8(gbk)); }
inline std::string FromScreen(const QString& text) { return gbk::fromUtf8(text.toUtf8().toStdString()); }

}  // namespace qz::qt
