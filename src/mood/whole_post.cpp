/*
 * Fills in a listed short post from the service's own detail and picture endpoints. MakeWhole
 * reads the post's detail pages 20 comments at a time and takes its text and counts from the first
 * page. It then asks for the full picture list when pictures are still short. Each request goes
 * through AskUntilNotBusy, which repeats one fixed path while the answer reads Busy, pausing
 * between tries. A Busy that outlasts the retries ends MakeWhole at once; any other failure only
 * marks the post Lacking.
 */
#include "mood/whole_post.h"

#include "mood/mood_requests.h"
#include "mood/mood_start.h"
#include "session/service_client.h"

namespace qz::mood {

namespace {

// The detail offset is the number of comments gathered so far, so the pages ask for offsets 0, 20,
// 40 and so on.
constexpr int kCommentsPerDetail = 20;
// A post's comments are read at most this many detail pages deep.
constexpr int kMaxDetailPages = 500;

// One answer of the post's own endpoints, asked again while the service
// says it is busy. Nothing when no answer came.
template <class Read>
std::optional<AnswerStatus> AskUntilNotBusy(AppContext& app, const std::string& path, Read read) {
  // The path is fixed, so the fetch ignores offset and size, and fetch(0, 0) simply asks that path
  // again.
  const PageFetch fetch = ServicePages(app, [&path](long long, int) { return path; });
  const std::function<void(int)> pause = BusyPause(app);
  for (int attempt = 0;; ++attempt) {
    const std::optional<std::string> answer = fetch(0, 0);
    if (!answer) return std::nullopt;
    const AnswerStatus status = read(*answer);
    // After kBusyRetries retries, the Busy status itself is returned so the caller can stop.
    if (status.outcome != PageOutcome::Busy || attempt >= kBusyRetries) return status;
    pause(attempt + 1);
  }
}

}  // namespace

bool NeedsMore(const MoodPost& listed) {
  return listed.truncated || static_cast<long long>(listed.comments.size()) < listed.commentTotal ||
         static_cast<long long>(listed.pictures.size()) < listed.pictureTotal;
}

WholeOutcome MakeWhole(AppContext& app, const std::string& qq, MoodPost& post) {
  const uint32_t token = RequestToken(app.session);
  bool lacking = false;
  if (post.truncated || static_cast<long long>(post.comments.size()) < post.commentTotal) {
    std::vector<MoodComment> comments;
    MoodPost first;
    for (int page = 0; page < kMaxDetailPages; ++page) {
      MoodPost detail;
      const auto status = AskUntilNotBusy(
          app, MoodDetailPath(qq, post.tid, static_cast<long long>(comments.size()), kCommentsPerDetail, token),
          [&](const std::string& answer) { return ReadMoodDetail(answer, detail); });
      // This returns before `post` is touched, so the comments gathered so far are dropped.
      if (status && status->outcome == PageOutcome::Busy) return WholeOutcome::Busy;
      if (!status || status->outcome != PageOutcome::Answered) {
        lacking = true;
        break;
      }
      if (page == 0) first = detail;
      if (detail.comments.empty()) break;
      for (MoodComment& c : detail.comments) comments.push_back(std::move(c));
      // With commentTotal 45, pages of 20, 20 and 5 reach 45 and stop after the third.
      if (static_cast<long long>(comments.size()) >= detail.commentTotal) break;
    }
    // An empty tid means no detail page was ever read.
    if (!first.tid.empty()) {
      // The detail's own text and counts; the list's pictures where the
      // detail shows fewer.
      post.text = first.text;
      post.truncated = false;
      post.commentTotal = first.commentTotal;
      if (first.pictures.size() > post.pictures.size()) post.pictures = first.pictures;
      if (first.pictureTotal > post.pictureTotal) post.pictureTotal = first.pictureTotal;
      if (first.forward) post.forward = first.forward;
      // The list's comments stay when the walk got fewer, so a partial walk never shrinks the
      // post.
      if (comments.size() >= post.comments.size()) post.comments = std::move(comments);
      if (static_cast<long long>(post.comments.size()) < post.commentTotal) lacking = true;
    } else {
      lacking = true;
    }
  }
  // Checked after the detail step, whose pictures may already cover the total.
  if (static_cast<long long>(post.pictures.size()) < post.pictureTotal) {
    std::vector<std::string> urls;
    const auto status = AskUntilNotBusy(app, MoodPicturesPath(qq, post.tid, token),
                                        [&](const std::string& answer) { return ReadMoodPictures(answer, urls); });
    if (status && status->outcome == PageOutcome::Busy) return WholeOutcome::Busy;
    if (status && status->outcome == PageOutcome::Answered && urls.size() >= post.pictures.size())
      post.pictures = std::move(urls);
    if (static_cast<long long>(post.pictures.size()) < post.pictureTotal) lacking = true;
  }
  return lacking ? WholeOutcome::Lacking : WholeOutcome::Whole;
}

}  // namespace qz::mood
