#pragma once
#include "shell/app_context.h"

namespace qz::mood {

// 查看说说列表: fills 超级列表框_说说 with every short post of the space in
// 编辑框1 (newest first) through the signed-in interface and tells how many
// there are. A visitor nobody signed in, or one the space's posts are closed
// to, gets one notice saying so, never a count of 0 as if the space were
// empty.
void ListMoods(AppContext& app);

}  // namespace qz::mood
