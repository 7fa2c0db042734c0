#pragma once

#include <string>
#include <vector>

// The downloader's way of reading the service: records found with one Perl-syntax
// pattern (dot matching line breaks), fields cut between literal markers. The tests
// read the pages this way so that they check the shapes the downloader relies on.
namespace qzsim::testing {

// Every non-overlapping match of `pattern` in `text`.
std::vector<std::string> records(const std::string &text, const std::string &pattern);

// The text after the first `left`, up to the first `right` after it; empty when either
// is missing.
std::string between(const std::string &text, const std::string &left, const std::string &right);

// UTF-8 to GBK, for writing expected texts and markers in readable form.
std::string gbk(const std::string &utf8);

}  // namespace qzsim::testing
