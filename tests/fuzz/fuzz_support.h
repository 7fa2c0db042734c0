#pragma once
// Helpers shared by the fuzz targets: cutting one input into several texts,
// a check that stops the run the way a sanitizer finding does, and the
// properties every record extraction keeps.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "web/regex_object.h"

namespace qz::fuzz {

// The input cut at its first `parts - 1` zero bytes (texts never hold one);
// missing parts are empty, the last part takes the rest.
inline std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size, size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    const size_t zero = rest.find('\0');
    if (zero == std::string_view::npos) break;
    out.push_back(rest.substr(0, zero));
    rest.remove_prefix(zero + 1);
  }
  out.push_back(rest);
  out.resize(parts);
  return out;
}

// A broken property is a finding: say which and abort, so that libFuzzer
// keeps the input as a crash.
#define QZ_FUZZ_CHECK(condition)                                                              \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

// Whether the 0-based byte index `i` of `t` starts a character: the scan
// from the start steps over both bytes of a two-byte character.
inline std::vector<bool> CharacterStarts(std::string_view t) {
  std::vector<bool> starts(t.size() + 1, false);
  size_t i = 0;
  while (i < t.size()) {
    starts[i] = true;
    i += static_cast<unsigned char>(t[i]) >= 0x80 ? 2 : 1;
  }
  if (i == t.size()) starts[i] = true;
  return starts;
}

// The matches of `regex` lie inside the page, in order, without overlap, and
// every field `fieldsOf` cuts from a record is a piece of that record.
template <typename FieldsOf>
void CheckRecords(const RegexObject& regex, std::string_view page, FieldsOf fieldsOf) {
  size_t end = 0;
  for (const SearchResult& m : regex.SearchAll(page)) {
    QZ_FUZZ_CHECK(m.offset >= end && m.offset + m.length <= page.size());
    end = m.offset + m.length;
    const std::string record = MatchText(m, page);
    for (const std::string& field : fieldsOf(record))
      QZ_FUZZ_CHECK(field.empty() || record.find(field) != std::string::npos);
  }
}

}  // namespace qz::fuzz
