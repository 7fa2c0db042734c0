#pragma once
// The action chains the fault suite runs: the actions of one page of the
// window in the order a user clicks them, the endpoints they ask, and the
// messages each prints when a fault hits one of those endpoints.

#include <functional>
#include <string>
#include <vector>

#include "fault_modes.h"

namespace qz::test {

struct Endpoint {
  std::string name;
  std::string pattern;    // a regular expression searched in the request's path and query
  bool streamed = false;  // its answers are files streamed to disk, not pages held in memory
};

struct Chain {
  std::string name;
  std::string qq;
  bool comments = false;
  std::vector<std::string> actions;  // qzdl-cli actions with their arguments
  std::vector<std::string> simArgs;  // extra options of the simulated service
  std::vector<Endpoint> endpoints;
  // The message lines of a run when `mode` hits the endpoint named
  // `endpoint` (empty name and NoFault(): a clean run), each a regular
  // expression.
  std::function<std::vector<std::string>(const std::string& endpoint, const FaultMode& mode)> messages;
};

// 10001's blog page: titles, the download with comments, the e-book, and the
// text export when `withTextExport` (it needs a browser box).
Chain BlogChain(bool withTextExport);
// 10001's video scan.
Chain VideoChain();
// The update check of the tray menu, with 3.3 published.
Chain UpdateChain();
// 10001's albums: all of them listed and downloaded, or (`oneAlbum`) the
// photos of the first one listed again alone and downloaded.
Chain AlbumChain(bool oneAlbum);

// Whether qzdl-cli was built with its browser box (the text export needs it).
bool CommandLineExportsText();

// The chains the command line runs: with the text export where it was built
// with its browser box.
std::vector<Chain> CommandLineChains();
// The chains run by the actions inside a child of the test, which has no
// browser box.
std::vector<Chain> InProcessChains();

// A regular expression that matches `text` and nothing else.
std::string Exactly(const std::string& text);

}  // namespace qz::test
