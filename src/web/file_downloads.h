#pragma once
// The file downloads of one action (pictures, photos), overlapped and
// streamed: each download goes to a temporary file under a random name in a
// working folder (the download root) while the action still works on the items before it, and
// lands on its final path at its own turn. Memory stays bounded whatever the
// files' sizes, and what the action leaves behind is what fetching at the
// item's turn and writing the bytes would leave: the body as received,
// whatever the status, partial when the transfer broke off, empty when no
// request could be made.
//
// An address given more than once (a picture a post shows many times, one
// shared by several posts) is requested once. Its later downloads take the
// file its first whole download was saved to: their targets become second
// names of that file (a copy where the file system keeps no hard links).
// Only when no such file is left (the first did not come whole, or another
// file was saved over it since) is a later one fetched, at its turn, alone.
//
// Files an earlier run saved whole can be handed in the same way (by address):
// their addresses are not fetched at all, and their downloads take those
// files, a download whose target is that very file leaving it as it is.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/transfer_queue.h"

namespace qz {

class FileDownloads {
 public:
  // One download per item; nullopt: no request is made and the download
  // gives empty bytes.
  // `wholeCopies`: address -> a file (GBK path) that holds its bytes whole.
  FileDownloads(HttpClient& http, std::string_view gbkFolder, std::vector<std::optional<std::string>> urls,
                const std::map<std::string, std::string>& wholeCopies = {});
  ~FileDownloads();
  FileDownloads(const FileDownloads&) = delete;
  FileDownloads& operator=(const FileDownloads&) = delete;

  // Download `i` (taken in order, each once): waits for it and returns how it
  // went (for an address saved whole before: how that download went). Its
  // bytes wait for SaveTo; a download not saved before the next Take is
  // dropped.
  HttpResult Take(size_t i);
  // Fetches the download last taken once more, now and alone, in place of
  // what it brought.
  HttpResult Retry();
  // How a download's bytes fared at their final name.
  enum class Saved {
    Written,  // the file holds them now
    KeptOld,  // they were not whole and a file stood there: it keeps its bytes
    Held,     // the target is the whole copy handed in for the address: left as it is
    Failed,   // the file could not be written (no room, no permission, a folder there)
  };
  // Writes the bytes of the download last taken to `gbkTarget`, creating or
  // replacing it (a link there is replaced, never followed). Bytes that did
  // not come `whole` never replace a file: a re-run that fails keeps the
  // copy an earlier run saved. Bytes the temporary file could not take are
  // a failure to write (Failed), whatever stands at the target is kept. The
  // temporary file is gone either way. A file written with `whole` bytes
  // serves the later downloads of its address.
  Saved SaveTo(std::string_view gbkTarget, bool whole = true);

 private:
  // The file that holds an address's bytes whole, and how they came.
  struct Copy {
    std::string path;  // GBK
    HttpResult result;
  };

  HttpResult FetchNow();
  HttpResult Taken(HttpResult result);
  void NoteSaved(std::string_view gbkTarget, bool whole);
  void Discard();

  HttpClient& http_;
  std::string folder_;
  std::vector<std::optional<std::string>> urls_;
  std::vector<size_t> requested_;         // the first download of each address, in order
  std::vector<size_t> queued_;            // download i's place in `requested_`; kNotQueued for a repeat
  std::vector<bool> wantedLater_;         // download i's address comes again after it
  std::vector<std::string> temporaries_;  // download i's temporary file (GBK), once named
  std::unique_ptr<TransferQueue> queue_;
  size_t current_ = 0;
  bool inFile_ = false;                             // the current download's bytes are in its temporary file
  bool localFailure_ = false;                       // ... which could not take them all
  std::string bytes_;                               // ... or here, when no temporary file could be made
  HttpResult taken_;                                // how the current download went
  std::string copy_;                                // the current download is this file's bytes (a repeated address)
  std::map<std::string, Copy> copies_;              // by address
  std::multimap<std::string, std::string> copied_;  // the addresses of copies_ by folded path
};

}  // namespace qz
