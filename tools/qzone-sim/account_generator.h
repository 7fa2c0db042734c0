#pragma once

#include "account.h"

#include <cstdint>

namespace qzsim {

// Counts of the "generate" section: large accounts for the benchmark are described by
// numbers instead of being written out.
struct GenerateCounts {
  int posts = 0;
  int pictures_per_post = 0;
  std::uint64_t picture_bytes = 20000;
  int videos_per_post = 0;
  std::uint64_t video_bytes = 100000;
  int comments_per_post = 0;
  int albums = 0;
  int photos_per_album = 0;
  std::uint64_t photo_bytes = 200000;
  int moods = 0;
  int board_messages = 0;
};

// Appends the generated posts and albums behind those the account already has.
void append_generated(Account &account, const GenerateCounts &counts);

}  // namespace qzsim
