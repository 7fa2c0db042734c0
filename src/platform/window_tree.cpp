/*
 * Holds the one process-wide WindowTree pointer that the front end installs and the window calls
 * read.
 */
#include "platform/window_tree.h"

namespace qz {

namespace {
WindowTree* g_systemTree = nullptr;
}  // namespace

WindowTree* SystemWindowTree() { return g_systemTree; }

WindowTree* InstallSystemWindowTree(WindowTree* tree) {
  WindowTree* previous = g_systemTree;
  g_systemTree = tree;
  return previous;
}

}  // namespace qz
