#include "account_loader.h"
#include "fault_rules.h"
#include "gbk.h"
#include "options.h"
#include "server.h"
#include "site.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

// Written under a temporary name and renamed, so a reader never sees half a file.
bool write_port_file(const std::string &path, int port) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << port << "\n";
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

int fail(const std::string &message, int code) {
  std::cerr << "qzone-sim: " << message << "\n";
  return code;
}

}  // namespace

int main(int argc, char **argv) {
  qzsim::Options options;
  try {
    options = qzsim::parse_options(argc, argv);
  } catch (const std::invalid_argument &e) {
    return fail(std::string(e.what()) + "\n" + qzsim::usage(), 2);
  }
  if (options.help) {
    std::cout << qzsim::usage();
    return 0;
  }

  qzsim::AccountStore store;
  qzsim::FaultRules faults;
  try {
    std::vector<std::filesystem::path> paths(options.accounts.begin(), options.accounts.end());
    store = qzsim::load_accounts(paths);
    for (const std::string &rule : options.faults) faults.add(qzsim::parse_fault_rule(rule));
  } catch (const std::exception &e) {
    return fail(e.what(), 2);
  }
  auto version = qzsim::utf8_to_gbk(options.version);
  if (!version) return fail("--version is not UTF-8 or has a character GBK lacks", 2);

  // Block the stop signals before any thread exists, so that every thread inherits the
  // mask and only the waiter below receives them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // A Windows test under Wine cannot end the Linux server it started; the
  // server goes when that test does (and at once on /__sim/stop).
  if (options.stop_with_parent) prctl(PR_SET_PDEATHSIG, SIGTERM);

  qzsim::Site site(std::move(store), std::move(*version));
  qzsim::SimServer server(site, faults, {options.host, options.port, options.threads, options.latency_ms});
  const int port = server.bind();
  if (port < 0) return fail("cannot listen on " + options.host + ":" + std::to_string(options.port), 1);
  // The line goes out before the port file appears: a reader that waits for
  // the file then finds the line too.
  std::cout << "listening on http://" << options.host << ":" << port << std::endl;
  if (!options.port_file.empty() && !write_port_file(options.port_file, port))
    return fail("cannot write " + options.port_file, 1);

  std::atomic<bool> finished = false;
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stop_signals, &signal);
    // A stop that comes before the server has entered its accept loop is lost, so it
    // is repeated until serving has ended.
    while (!finished) {
      server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const bool served = server.run();
  finished = true;
  kill(getpid(), SIGTERM);  // wakes the waiter when serving ended without a signal
  waiter.join();
  return served ? 0 : 1;
}
