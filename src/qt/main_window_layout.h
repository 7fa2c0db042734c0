#pragma once
// The controls of MainWindow as one table: each control's name, parent,
// kind, place in its parent and text, in the order the window creates them.
// MainWindow builds itself from it; the tests check the table's shape.

#include <QRect>
#include <span>

namespace qz::qt {

enum class ControlKind { Label, Edit, Button, Link, Group, List, CheckBox, Browser, StatusBar, Tabs };

struct ControlPlace {
  const char* name;
  // "" for the window itself, "page1" to "page4" for a page of 选择夹1, else
  // the name of a group box listed before.
  const char* parent;
  ControlKind kind;
  QRect place;       // as designed; the status bar then docks along the bottom
  const char* text;  // UTF-8: the caption, label or button text
};

std::span<const ControlPlace> MainWindowLayout();

}  // namespace qz::qt
