/*
 * Builds the shown name of a cache file by cutting off its copy number and extension.
 */
#include "video/capture_names.h"

#include "web/text_ops.h"

namespace qz::video {

std::string CaptureDisplayName(std::string_view fileName, std::string_view extension) {
  return text::left(fileName, text::length(fileName) - 7) + std::string(extension);
}

}  // namespace qz::video
