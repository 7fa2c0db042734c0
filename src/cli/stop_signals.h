#pragma once
// SIGINT and SIGTERM (Ctrl+C on a console) handed to one handler, which may
// only set flags.

namespace qz::cli {

void CatchStopSignals(void (*handler)(int));

}  // namespace qz::cli
