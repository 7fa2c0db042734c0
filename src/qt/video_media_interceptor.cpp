/*
 * Hands each page request's encoded address to IsMediaRequest, together with whether the browser
 * typed it as media; matching addresses go to the cache's Capture.
 */
#include "qt/video_media_interceptor.h"

namespace qz::qt {

VideoMediaInterceptor::VideoMediaInterceptor(video::MediaCache& cache, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), cache_(cache) {}

void VideoMediaInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const std::string url = info.requestUrl().toEncoded().toStdString();
  const bool asMedia = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMedia;
  if (video::IsMediaRequest(url, asMedia)) cache_.Capture(url);
}

}  // namespace qz::qt
