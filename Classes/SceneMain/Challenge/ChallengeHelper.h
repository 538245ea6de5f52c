#pragma once
// What the challenge screens share: the opponent part of a list row and the way back to the hub.
#include <string>

struct CHALLENGER_INFO;
namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

// The opponent's portrait in "LayoutLookface", the name in "TextUserName" and the power in
// "TextUserScore" of the row. False (logged) when one of them is missing.
bool fillChallengerRow(engine::Node* pRow, const CHALLENGER_INFO& info);
// The first item of the named list view, which must be named `strItem`, becomes the list's item
// model and leaves the list. The list, or null (logged) when it or that item is missing.
engine::ui::ListView* takeItemModel(engine::Node* pRoot, const std::string& strList, const std::string& strItem);
// The layout's "ImageViewReturn" becomes the button back to the challenge hub. False (logged)
// without it.
bool bindReturnToHub(engine::Node* pRoot);
