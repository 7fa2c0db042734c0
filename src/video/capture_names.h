#pragma once
// The video files the capture window looks for, and how it shows them.

#include <array>
#include <string>
#include <string_view>

namespace qz::video {

struct CapturePattern {
  std::string_view wildcard;   // matched case-insensitively
  std::string_view extension;  // lower case, with its dot
};

// Searched in this order in every folder.
inline constexpr std::array<CapturePattern, 5> kCapturePatterns = {{
    {"*.flv", ".flv"},
    {"*.hlv", ".hlv"},
    {"*.f4v", ".f4v"},
    {"*.3gp", ".3gp"},
    {"*.mp4", ".mp4"},
}};

// A cache file is stored as its name + "[n]" + the dotted extension. Dropping
// the last 7 bytes removes exactly a one-digit "[n]" and a three-letter
// extension, so clip[1].flv shows as clip.flv; the extension the file was
// found by is appended in lower case (CLIP[1].FLV shows as CLIP.flv). A name
// of 7 bytes or fewer shows as the extension alone.
std::string CaptureDisplayName(std::string_view fileName, std::string_view extension);

}  // namespace qz::video
