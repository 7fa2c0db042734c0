#pragma once
// What the running action could not save, gathered while it runs so that its
// closing words are true: a completion notice never stands over a loss.

#include <set>
#include <string>

namespace qz {

struct ActionReport {
  // Files not saved whole: failed transfers (what arrived may stand where no
  // earlier copy did), files in folders that were refused.
  int notSaved = 0;
  // Files that could not be written at all (no room, no permission), and
  // the first file or folder that could not be (GBK). A folder that cannot
  // be made is no file of its own: the files meant for it are counted by
  // their callers, once.
  int writeFailures = 0;
  bool writeFailed = false;
  std::string firstWriteFailure;
  // The action did not run: another run holds the download root.
  bool refused = false;
  // Folders refused this action (links), each named once.
  std::set<std::string> refusedFolders;
  // The service stopped the action: the session is no longer signed in, or
  // the service stayed busy through every retry. Its error notice has been
  // shown; the action ends as a cancelled one does, with no completion notice.
  bool stoppedByService = false;
  // Of those stops, the one that said the session is no longer signed in:
  // the front end drops the session once the action has ended.
  bool sessionEnded = false;

  // Pages of a listing that brought no list (no answer, an error status, a
  // body that could not be read), and whether any page of it was answered at
  // all: a listing none of whose pages was answered never reached the service.
  int listingPagesLost = 0;
  bool listingAnswered = false;

  bool AnyLoss() const { return notSaved > 0 || writeFailed || refused || stoppedByService || listingPagesLost > 0; }
};

}  // namespace qz
