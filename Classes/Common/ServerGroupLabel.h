#pragma once
// A row's "Server" label beside a player's name: "TextServerGroupName" gets the short name of the
// server-list row of the player's server ("" when the list has none), and a name whose right
// edge reaches past the label "TextServerGroup" pushes the label and the short name right by the
// label's width.
namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// False (logged) when the row lacks one of the labels.
bool ShowServerGroupLabel(engine::Node* pRow, const engine::ui::Text* pName, int nServerGroup);
