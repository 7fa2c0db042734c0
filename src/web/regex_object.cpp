#include "web/regex_object.h"

#include <boost/regex.hpp>

#include <cctype>
#include <optional>
#include <stdexcept>

namespace qz {

namespace {

// The second byte of a GBK character may be ASCII punctuation such as "\" or
// "|"; inside a pattern it must stay a literal byte, not become an operator.
std::string quoteTrailBytes(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(pattern[i]);
    out.push_back(pattern[i]);
    if (c >= 0x80 && i + 1 < pattern.size()) {
      const unsigned char trail = static_cast<unsigned char>(pattern[i + 1]);
      if (trail < 0x80 && !std::isalnum(trail)) out.push_back('\\');
      out.push_back(pattern[i + 1]);
      ++i;
    }
  }
  return out;
}

}  // namespace

struct RegexObject::Impl {
  std::optional<boost::regex> regex;
};

RegexObject::RegexObject() : impl_(std::make_unique<Impl>()) {}
RegexObject::~RegexObject() = default;

bool RegexObject::Compile(std::string_view pattern) {
  try {
    boost::regex compiled(quoteTrailBytes(pattern), boost::regex::perl);
    impl_->regex = std::move(compiled);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

SearchResults RegexObject::SearchAll(std::string_view text) const {
  SearchResults results;
  if (!impl_->regex || text.empty()) return results;
  try {
    boost::cregex_iterator it(text.data(), text.data() + text.size(), *impl_->regex, boost::match_default);
    for (const boost::cregex_iterator end; it != end; ++it) {
      const auto& m = (*it)[0];
      results.push_back({static_cast<size_t>(m.first - text.data()), static_cast<size_t>(m.second - m.first)});
    }
  } catch (const std::runtime_error&) {
    // A pathological text can exceed the engine's complexity bound; keep the
    // records found before it rather than failing the whole page.
  }
  return results;
}

std::string MatchText(const SearchResult& result, std::string_view text) {
  if (result.offset >= text.size()) return {};
  return std::string(text.substr(result.offset, result.length));
}

}  // namespace qz
