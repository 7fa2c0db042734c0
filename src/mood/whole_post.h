#pragma once
// Makes one short post whole: the text the list cut, every comment past those
// the list carried, every picture past the nine it shows.

#include <string>

#include "mood/mood_page.h"
#include "shell/app_context.h"

namespace qz::mood {

// Whether the list's post lacks anything its detail or picture list holds.
bool NeedsMore(const MoodPost& listed);

enum class WholeOutcome { Whole, Lacking, Busy };

// Asks the service for what `post` lacks and fills it in. Lacking: some of it
// did not come (the post keeps what did); Busy: the service stayed busy
// through every retry, and the caller stops asking it.
WholeOutcome MakeWhole(AppContext& app, const std::string& qq, MoodPost& post);

}  // namespace qz::mood
