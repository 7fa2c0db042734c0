#pragma once
// Turns the working files of the e-book into the compiled book. We carry no
// compiler of our own: an installed HTML Help compiler is located and run on
// the project, and its end is waited for (bounded) so that the book is
// complete before the working files go.

#include <functional>
#include <string>
#include <vector>

#include "platform/view.h"

namespace qz::blog {

enum class ChmOutcome {
  Built,           // the book exists and is not empty
  NoCompiler,      // no installed compiler was found
  CompilerFailed,  // it ended without a book
  TimedOut,        // it did not end in time and was stopped
  Stopped,         // the action was asked to stop: the compiler was ended
};

struct ChmJob {
  std::string root;      // the download root, where the working files are (GBK)
  std::string bookFile;  // the book's file name in the root (GBK)
  std::string title;     // the book's title (GBK)
  // The post pages and pictures, relative to the root (GBK, backslashes).
  std::vector<std::string> contentFiles;
  // Asked while the compiler runs; true ends it at once (Stopped).
  std::function<bool()> stopRequested;
};

class ChmCompiler {
 public:
  virtual ~ChmCompiler() = default;
  // Compiles the working files in `job.root` into root\bookFile; serves the
  // window's messages while it waits and ends the compiler when
  // `job.stopRequested` says so.
  virtual ChmOutcome Compile(const ChmJob& job, View& view) = 0;
};

// The compiler installed on this machine: chmcmd (on POSIX) or HTML Help
// Workshop's hhc.exe (on Windows), looked for on the PATH.
class InstalledChmCompiler : public ChmCompiler {
 public:
  // How long one compiler run may take.
  static constexpr int kTimeoutMs = 10 * 60 * 1000;

  // `searchPath` empty: the PATH of the environment.
  explicit InstalledChmCompiler(std::string searchPath = {}, int timeoutMs = kTimeoutMs);
  ChmOutcome Compile(const ChmJob& job, View& view) override;

 private:
  std::string searchPath_;
  int timeoutMs_;
};

}  // namespace qz::blog
