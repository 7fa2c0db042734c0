#pragma once
// What the short-post and board actions share: the check before they ask
// anything, the pages of a walk asked through the signed-in interface, and
// the words for a walk that did not reach the end of its list.

#include <string>

#include "mood/list_walk.h"
#include "mood/mood_walks.h"
#include "shell/app_context.h"

namespace qz::mood {

// Posts and messages asked per page.
inline constexpr int kMoodsPerPage = 20;
inline constexpr int kBoardPerPage = 10;

// The space in 编辑框1 when an action may ask for its posts: a number is
// typed, the typed texts are exact and somebody is signed in. Otherwise one
// notice says what is missing and the result is empty.
std::string SpaceToRead(AppContext& app);

// `path(offset, size)` asked through the signed-in interface: the answer's
// body, or nothing when none came or the action was stopped.
PageFetch ServicePages(AppContext& app, std::function<std::string(long long, int)> path);

// The pause before asking a busy page again: 1 s, then twice the one before,
// cut short when the action is stopped.
std::function<void(int)> BusyPause(AppContext& app);

// The limits every walk of an action keeps.
WalkLimits ActionWalkLimits(int pageSize);

// Why a walk stopped before the end of its list, in words for a notice (GBK;
// `what` names the list, "说说" or "留言"); empty for a walk that reached the
// end.
std::string WalkStopText(WalkEnd end, const AnswerStatus& last, const std::string& what);

// Notes in the action's report a walk that did not reach the end of its list
// (the closed space excepted: that is the space's answer, not a loss), so a
// run that saved part of the list never ends as one that saved it all.
void NoteWalkLoss(AppContext& app, WalkEnd end);

// Seconds since 1970 as "YYYY-MM-DD HH:MM" in the service's time zone; empty
// for 0 (no time given).
std::string MoodTimeText(long long seconds);

}  // namespace qz::mood
