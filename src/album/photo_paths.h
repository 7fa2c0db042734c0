#pragma once
// Where a queued photo is saved below the download root. Album and photo names
// come from the service and pass through SafeName, so a name holding "/" or
// "?" still gets its file and no name can write outside the root; a name that
// is already safe is used byte for byte.

#include <string>
#include <string_view>

namespace qz::album {

// root\album
std::string AlbumFolderPath(std::string_view root, std::string_view albumName);
// root\album\name+number.jpg (always ".jpg", whatever the image format)
std::string PhotoPath(std::string_view root, std::string_view albumName, std::string_view photoName,
                      std::string_view photoNumber);

}  // namespace qz::album
