#include "blog/chm_compiler.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "blog/chm_project_files.h"
#include "blog/chm_staging.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/process.h"

namespace qz::blog {

namespace fs = std::filesystem;

namespace {

bool NonEmptyFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

std::string EnvironmentPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "";
}

std::function<void(int)> Serving(View& view) {
  return [&view](int ms) { view.WaitWithMessages(ms); };
}

bool StopAsked(const ChmJob& job) { return job.stopRequested && job.stopRequested(); }

const std::string& CompilingText() {
  static const std::string text = G("正在编译电子书");
  return text;
}

#ifdef _WIN32

// HTML Help Workshop compiles the working files as they are: it reads the
// system's 8-bit names and texts.
ChmOutcome CompileInPlace(const std::string& searchPath, int timeoutMs, const ChmJob& job, View& view) {
  std::string compiler = FindProgramOnPath("hhc.exe", searchPath);
  for (const char* base : {"ProgramFiles(x86)", "ProgramFiles"}) {
    if (!compiler.empty()) break;
    if (const char* folder = std::getenv(base))
      compiler = FindProgramOnPath("hhc.exe", std::string(folder) + "\\HTML Help Workshop");
  }
  if (compiler.empty()) return ChmOutcome::NoCompiler;
  if (StopAsked(job)) return ChmOutcome::Stopped;
  const std::string book = job.root + "\\" + job.bookFile;
  // hhc.exe writes the book in place. A book of an earlier run must not
  // pass for this one, nor be lost to a run that fails or is stopped: it
  // waits under a temporary name and comes back unless a new book was made.
  const std::string earlier = files::TemporaryPath(job.root);
  const bool kept = files::IsPlainFile(book) && files::MoveFile(book, earlier);
  view.Step(CompilingText());
  const ProgramEnd end = RunProgramBounded(compiler, {files::HostPath(ChmProjectName())}, files::HostPath(job.root),
                                           timeoutMs, Serving(view), job.stopRequested);
  ChmOutcome outcome = ChmOutcome::CompilerFailed;
  if (end.how == ProgramEnd::How::Stopped) outcome = ChmOutcome::Stopped;
  else if (end.how == ProgramEnd::How::TimedOut) outcome = ChmOutcome::TimedOut;
  // hhc.exe's exit code is no success flag (it gives 1 for a good build); the book is.
  else if (NonEmptyFile(fs::path(reinterpret_cast<const char8_t*>(files::HostPath(book).c_str()))))
    outcome = ChmOutcome::Built;
  if (kept) {
    if (outcome == ChmOutcome::Built) files::DeleteFile(earlier);
    else files::MoveFile(earlier, book);
  }
  return outcome;
}

#else

bool WriteHostFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// chmcmd stops with an access violation on a keyword index that holds an
// entry without a name anywhere but last (a post titled with blanks only has
// one), and then writes no book. An entry without a name offers nothing to
// look up, so its copy for chmcmd leaves those entries out; the index in the
// download root keeps every entry. Each entry of the index is one line.
std::string WithoutNamelessEntries(std::string_view index) {
  static const std::string kNameless = "<PARAM NAME=\"Name\" VALUE=\"\"><PARAM NAME=\"Local\"";
  std::string out;
  size_t at = 0;
  while (at < index.size()) {
    const size_t end = std::min(index.find('\n', at), index.size() - 1) + 1;
    const std::string_view line = index.substr(at, end - at);
    if (line.find(kNameless) == std::string_view::npos) out.append(line);
    at = end;
  }
  return out;
}

// chmcmd reads the names in its project files, contents and index as UTF-8,
// and finds files by those names; on disk the names are UTF-8 already. So it
// gets a staging copy: the project, contents and index converted to UTF-8,
// every page and picture listed in the project (the pages' own links are
// GBK, which it cannot follow), the pages, pictures and start page copied
// byte for byte. The working files in the download root stay as they are.
// A stop between two copies ends the staging (false).
bool Stage(const ChmJob& job, const fs::path& staging, View& view) {
  static const std::string kPreparing = G("正在准备电子书页面");
  const auto working = [&job](const std::string& name) { return files::ReadFile(job.root + "\\" + name); };
  bool ok = WriteHostFile(staging / gbk::toUtf8(ChmContentsName()), gbk::toUtf8(working(ChmContentsName())));
  ok = WriteHostFile(staging / gbk::toUtf8(ChmKeywordIndexName()),
                     gbk::toUtf8(WithoutNamelessEntries(working(ChmKeywordIndexName())))) &&
       ok;
  ok = WriteHostFile(staging / ChmStartPageName(), working(ChmStartPageName())) && ok;
  const int total = static_cast<int>(job.contentFiles.size());
  for (int i = 0; i < total; ++i) {
    if (StopAsked(job)) return false;
    view.Progress(kPreparing, i + 1, total);
    const std::string& file = job.contentFiles[static_cast<size_t>(i)];
    std::error_code ec;
    const fs::path target = staging / files::HostPath(file);
    fs::create_directories(target.parent_path(), ec);
    fs::copy_file(files::HostPath(job.root + "\\" + file), target, fs::copy_options::overwrite_existing, ec);
  }
  return ok;
}

ChmOutcome CompileStaged(const std::string& searchPath, int timeoutMs, const ChmJob& job, View& view) {
  std::error_code tempError;
  const fs::path temp = fs::temp_directory_path(tempError);
  // What a killed run left there goes first.
  if (!tempError) RemoveStaleChmStagingFolders(temp);
  const std::string compiler = FindProgramOnPath("chmcmd", searchPath);
  if (compiler.empty()) return ChmOutcome::NoCompiler;
  if (tempError) return ChmOutcome::CompilerFailed;
  ChmStagingFolder staging(temp);
  if (staging.path().empty()) return ChmOutcome::CompilerFailed;
  if (!Stage(job, staging.path(), view)) return StopAsked(job) ? ChmOutcome::Stopped : ChmOutcome::CompilerFailed;

  const fs::path project = staging.path() / gbk::toUtf8(ChmProjectName());
  const fs::path book = staging.path() / gbk::toUtf8(job.bookFile);
  // chmcmd's full-text indexer can crash on GBK pages (an access violation
  // and an empty book); the same project without full-text search compiles,
  // so a failed run is tried once more without it.
  for (const bool fullText : {true, false}) {
    // A run that was asked to stop starts no compiler, not even the second
    // one after a first that ended by itself meanwhile.
    if (StopAsked(job)) return ChmOutcome::Stopped;
    view.Step(CompilingText());
    ChmProjectOptions options{job.bookFile, job.title, fullText, job.contentFiles};
    if (!WriteHostFile(project, gbk::toUtf8(ChmProjectFile(options)))) return ChmOutcome::CompilerFailed;
    std::error_code ec;
    fs::remove(book, ec);
    const ProgramEnd end = RunProgramBounded(compiler, {"--no-html-scan", project.filename().string()},
                                             staging.path().string(), timeoutMs, Serving(view), job.stopRequested);
    if (end.how == ProgramEnd::How::Stopped) return ChmOutcome::Stopped;
    if (end.how == ProgramEnd::How::TimedOut) return ChmOutcome::TimedOut;
    if (end.how == ProgramEnd::How::Exited && end.exitCode == 0 && NonEmptyFile(book)) {
      // Into the download root the way every file goes there: a link at the
      // book's name is replaced, never written through.
      const std::string target = job.root + "\\" + job.bookFile;
      const bool copied = files::CopyFile(gbk::fromUtf8(book.string()), target);
      return copied && NonEmptyFile(files::HostPath(target)) ? ChmOutcome::Built : ChmOutcome::CompilerFailed;
    }
  }
  return ChmOutcome::CompilerFailed;
}

#endif

}  // namespace

InstalledChmCompiler::InstalledChmCompiler(std::string searchPath, int timeoutMs)
    : searchPath_(std::move(searchPath)), timeoutMs_(timeoutMs) {}

ChmOutcome InstalledChmCompiler::Compile(const ChmJob& job, View& view) {
  const std::string path = searchPath_.empty() ? EnvironmentPath() : searchPath_;
#ifdef _WIN32
  return CompileInPlace(path, timeoutMs_, job, view);
#else
  return CompileStaged(path, timeoutMs_, job, view);
#endif
}

}  // namespace qz::blog
