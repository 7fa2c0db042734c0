#pragma once
// The media-cache layer of VideoWindow's browser box: sees every request the
// page makes, with its resource type, and hands the media ones to the cache,
// which fetches them in full into the media-cache folder. The browser's own
// request goes on untouched, so the page plays as before.

#include <QWebEngineUrlRequestInterceptor>

#include "video/media_cache.h"

namespace qz::qt {

class VideoMediaInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  VideoMediaInterceptor(video::MediaCache& cache, QObject* parent);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  video::MediaCache& cache_;
};

}  // namespace qz::qt
