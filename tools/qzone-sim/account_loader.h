#pragma once

#include "account.h"

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qzsim {

// Reads every account of `paths`: each is a JSON file or a folder whose *.json files are
// read in name order. Throws std::runtime_error naming the file and field at fault, or a
// QQ number that two files use.
AccountStore load_accounts(const std::vector<std::filesystem::path> &paths);

// One account from its JSON form; `source` names it in error messages.
Account parse_account(const nlohmann::json &doc, const std::string &source);

}  // namespace qzsim
