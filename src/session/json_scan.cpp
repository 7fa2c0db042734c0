#include "session/json_scan.h"

namespace qz {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a \uXXXX escape starting at `at` (the backslash); -1 when
// no such escape stands there.
long EscapedUnit(std::string_view json, size_t at) {
  if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
  long unit = 0;
  for (size_t k = at + 2; k < at + 6; ++k) {
    const int digit = HexDigit(json[k]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool IsHigh(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool NestingWithin(std::string_view json, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character, a quote included, is no delimiter
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

bool MendLoneSurrogates(std::string_view json, std::string& mended) {
  std::string out;
  bool changed = false;
  size_t copiedTo = 0;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (!inString) {
      inString = c == '"';
      continue;
    }
    if (c == '"') {
      inString = false;
      continue;
    }
    if (c != '\\') continue;
    const long unit = EscapedUnit(json, i);
    if (unit < 0) {
      ++i;  // a two-character escape
      continue;
    }
    if (IsHigh(unit) && IsLow(EscapedUnit(json, i + 6))) {
      i += 11;  // the pair, kept
      continue;
    }
    if (IsHigh(unit) || IsLow(unit)) {
      // The same length as what it replaces.
      out.append(json.substr(copiedTo, i - copiedTo));
      out += "\\ufffd";
      copiedTo = i + 6;
      changed = true;
    }
    i += 5;
  }
  if (!changed) return false;
  out.append(json.substr(copiedTo));
  mended = std::move(out);
  return true;
}

}  // namespace qz
