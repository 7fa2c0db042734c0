#pragma once
// The usage instructions of HelpWindow: its labels, each with its name,
// place and text, in the order the window shows them.

#include <QRect>
#include <span>

namespace qz::qt {

struct HelpLabel {
  const char* name;
  QRect place;
  const char* text;  // UTF-8
};

std::span<const HelpLabel> HelpLabels();

}  // namespace qz::qt
