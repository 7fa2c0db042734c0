#pragma once
// One file per photo. Names made from album, photo name and number can meet
// (花1 as photo 1 and 花 as photo 11 are both 花11.jpg; two albums of one name
// share a folder; "a:b" and "a?b" become one name), and a photo could land on
// a blog picture in a category folder of the album's name. The photo that
// comes first keeps the name; a later one with another address gets the name
// with " (2)", " (3)", … before ".jpg", so none is written over another.

#include <vector>

#include "album/photo_job.h"
#include "record/record_book.h"

namespace qz::album {

// Renames the jobs that would land on a file an earlier job of the list
// writes with another address, or on a file the root's record holds for
// another kind of item (a blog picture, a video).
void GiveEachPhotoItsOwnFile(std::vector<PhotoJob>& jobs, const RecordBook& records);

}  // namespace qz::album
