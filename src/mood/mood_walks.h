#pragma once
// The walks through the whole list of short posts and the whole board.

#include <functional>
#include <optional>
#include <string>

#include "mood/board_page.h"
#include "mood/list_walk.h"
#include "mood/mood_page.h"

namespace qz::mood {

using PageFetch = std::function<std::optional<std::string>(long long offset, int size)>;

// Every post of the list, once each by tid.
WalkResult<MoodPost> WalkMoods(const PageFetch& fetch, const WalkLimits& limits,
                               const std::function<void(int)>& pause = {});
// Every message of the board, once each by id; `note`, when given, gets the
// owner's words above the board (from the first page that has any).
WalkResult<BoardMessage> WalkBoard(const PageFetch& fetch, const WalkLimits& limits,
                                   const std::function<void(int)>& pause = {}, std::string* note = nullptr);

}  // namespace qz::mood
