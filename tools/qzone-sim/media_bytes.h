#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qzsim {

// Sizes of the media whose size no account sets.
inline constexpr std::uint64_t kEmoticonBytes = 1200;
inline constexpr std::uint64_t kPortraitBytes = 3000;
inline constexpr std::uint64_t kCoverBytes = 6000;
// The display-size copy of a photo the current interface lists beside the original.
inline constexpr std::uint64_t kPhotoPreviewBytes = 1500;

// Media content is a pure function of the URL path (without query), so a test can
// predict the bytes of any file the service hands out. The generator is seekable:
// byte i depends only on the path and i, which lets the server stream a 2 MB photo
// in small chunks without holding it.
void fill_media_bytes(std::string_view path, std::uint64_t offset, char *out, std::size_t n);

// The whole content of a media file of `size` bytes served at `path`.
std::string media_bytes(std::string_view path, std::uint64_t size);

}  // namespace qzsim
