#pragma once
// 生成CHM: the downloaded posts of one QQ number as one compiled HTML Help
// book, named after the account's nickname.

#include "blog/chm_compiler.h"
#include "shell/app_context.h"

namespace qz::blog {

// Writes the working files into the download root, sorts 超级列表框_日志 by
// category and then by date on the way, compiles the book with `compiler`,
// tells the user whether the book was made, and deletes the working files.
void BuildChmEbook(AppContext& app, ChmCompiler& compiler);
// The same with the compiler installed on this machine.
void BuildChmEbook(AppContext& app);

}  // namespace qz::blog
