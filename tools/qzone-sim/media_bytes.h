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

// Media content is a pure function of the URL path and the file's size, so a test can
// predict the bytes of any file the service hands out. A picture (a path ending in .jpg)
// is a JPEG of exactly that size showing its name (media_image.h); original photos
// carry an Exif shooting time. Everything else, and pictures too small to hold an
// image, are generator bytes. Both are seekable: any range is made without the bytes
// before it, which lets the server stream a 2 MB photo in small chunks.
void fill_media_bytes(std::string_view path, std::uint64_t size, std::uint64_t offset, char *out, std::size_t n);

// The 64-bit FNV-1a hash of `text`: the seed media content is made from.
std::uint64_t fnv1a64(std::string_view text);

// The whole content of a media file of `size` bytes served at `path`.
std::string media_bytes(std::string_view path, std::uint64_t size);

// Bytes [offset, offset + n) of the generator seeded by `seed`: byte i depends only on
// the seed and i. Well mixed, never an image: the bodies of the faults that send noise.
void fill_noise_bytes(std::string_view seed, std::uint64_t offset, char *out, std::size_t n);

}  // namespace qzsim
