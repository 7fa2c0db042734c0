#pragma once
#include <initializer_list>
#include <string_view>

#include "platform/report_list.h"

namespace qz::album {

// Appends a row to `list` with `cells` in columns 0, 1, ... in order; returns
// the new row's index.
int AppendRowOfCells(ReportList& list, std::initializer_list<std::string_view> cells);

}  // namespace qz::album
