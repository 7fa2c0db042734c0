/*
 * Builds save paths by joining the root, the made-safe album folder and the made-safe photo file
 * with backslashes.
 */
#include "album/photo_paths.h"

#include "platform/safe_name.h"

namespace qz::album {

std::string AlbumFolderPath(std::string_view root, std::string_view albumName) {
  return std::string(root) + "\\" + SafeName(albumName);
}

std::string PhotoPath(std::string_view root, std::string_view albumName, std::string_view photoName,
                      std::string_view photoNumber) {
  // For example, number "11" makes the suffix "11.jpg".
  std::string suffix(photoNumber);
  suffix += ".jpg";
  return AlbumFolderPath(root, albumName) + "\\" + SafeName(photoName, suffix);
}

}  // namespace qz::album
