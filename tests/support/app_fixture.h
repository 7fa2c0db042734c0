#pragma once
// An application context wired to a fake view and the simulated service.

#include <memory>

#include "shell/app_context.h"
#include "support/fake_view.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

namespace qz::test {

// Client options with `connections` transfers in flight at most (1: strictly sequential).
inline HttpOptions Connections(int connections) {
  HttpOptions options;
  options.connections = connections;
  return options;
}

struct AppFixture {
  explicit AppFixture(const SimServer& sim, HttpOptions options = {})
      : http(options), app(view, http, ServiceHosts(sim.url())) {}
  explicit AppFixture(const std::string& serviceUrl, HttpOptions options = {})
      : http(options), app(view, http, ServiceHosts(serviceUrl)) {}

  FakeView view;
  HttpClient http;
  AppContext app;

  // Cells of one list as UTF-8 rows.
  static std::vector<std::vector<std::string>> Rows(const ReportList& list) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list.RowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < list.ColumnCount(); ++c) row.push_back(gbk::toUtf8(list.Cell(r, c)));
      rows.push_back(std::move(row));
    }
    return rows;
  }
};

// Runs a program and returns its standard output; `status` gets its exit code.
std::string RunProgram(const std::vector<std::string>& argv, int& status);
// Runs a program to its end with both of its outputs kept. `status` is its
// exit code, -1 when it could not be started or did not exit by itself.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};
ProgramRun RunProgramWithOutputs(const std::vector<std::string>& argv);
// The lines of a program's output, without their line breaks.
std::vector<std::string> OutputLines(const std::string& out);

}  // namespace qz::test
