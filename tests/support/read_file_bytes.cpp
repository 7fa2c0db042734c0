/*
 * Reads a whole file in binary mode, so no line endings are translated; a file that cannot be
 * opened gives an empty string.
 */
#include "support/read_file_bytes.h"

#include <fstream>
#include <iterator>

namespace qz::test {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qz::test
