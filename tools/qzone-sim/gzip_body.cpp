/*
 * Produces gzip bytes with zlib, either of a given text or of a run of zero bytes of a given size;
 * the zero runs are kept per size under a mutex, so repeated answers reuse one compressed copy.
 * Both go through deflate_all, which pulls input pieces from a callback until the callback marks
 * the last one.
 */
#include "gzip_body.h"

#include <zlib.h>

#include <map>
#include <mutex>

namespace qzsim {
namespace {

constexpr int kGzipWindow = 15 + 16;  // zlib's flag for a gzip header and trailer

// One gzip member of the pieces `next` gives; it sets Z_FINISH with the last.
template <typename Next>
std::string deflate_all(Next next) {
  z_stream z{};
  std::string out;
  // If zlib cannot start, the result is an empty string.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 9, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  char buffer[64 * 1024];
  int flush = Z_NO_FLUSH;
  do {
    std::string_view in = next(flush);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    // A buffer that came back full means deflate may hold more output, so the loop drains it
    // before taking more input.
    do {
      z.next_out = reinterpret_cast<Bytef *>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string gzip(std::string_view bytes) {
  return deflate_all([&](int &flush) {
    flush = Z_FINISH;
    return bytes;
  });
}

const std::string &gzip_of_zeros(std::uint64_t size) {
  static std::mutex mutex;
  static std::map<std::uint64_t, std::string> made;
  std::lock_guard lock(mutex);
  auto it = made.find(size);
  if (it != made.end()) return it->second;
  // Size 3 MiB is fed as three 1 MiB pieces; size 0 finishes on the first, empty, piece.
  static const std::string zeros(1 << 20, '\0');
  std::uint64_t left = size;
  std::string member = deflate_all([&](int &flush) {
    const std::uint64_t n = left < zeros.size() ? left : zeros.size();
    left -= n;
    if (left == 0) flush = Z_FINISH;
    return std::string_view(zeros.data(), static_cast<std::size_t>(n));
  });
  // std::map keeps references to its entries valid while others are added, so the returned
  // reference stays usable on later calls.
  return made.emplace(size, std::move(member)).first->second;
}

}  // namespace qzsim
