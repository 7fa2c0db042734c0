#pragma once
// The capture window's handlers. VideoWindow plays the chosen video's address
// in its browser box; every media file the page loads lands in the
// media-cache folder; the timer lists the video files found there and a
// double-click copies one into the folder 视频 of the download root.

#include <functional>

#include "shell/app_context.h"
#include "video/capture_window.h"

namespace qz::video {

// Double-click on 超级列表框_视频: takes the current row's address and title,
// creates the download root and runs `openWindowModal`, which returns when
// VideoWindow has been closed.
void OpenVideoCapture(AppContext& app, const std::function<void()>& openWindowModal);

// VideoWindow created: shows the title, sleeps 500 ms, starts playing, then
// deletes every video file the cache folder holds from earlier plays and
// leaves both lists empty.
void StartVideoCapture(AppContext& app, CaptureWindow& window);

// Timer tick: both lists rebuilt from g_cacheDir.
void RefreshCaptureList(AppContext& app, CaptureWindow& window);

// Double-click on 列表框1: copies the selected file into 视频 and reports.
void SaveCapturedVideo(AppContext& app, CaptureWindow& window);

}  // namespace qz::video
