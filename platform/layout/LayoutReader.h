#pragma once
#include <string>

#include "layout/ExtensionData.h"
#include "layout/Timeline.h"

namespace engine {

class Node;

// Reads our layout files (JSON; the format is described in Resources/ui/README.md). The game
// names them as it always has ("LayerExit.csb") and they are found through the resource
// lookup. A file that is missing or malformed in any way logs a check and answers null; the
// reader never keeps a half-built tree. Main thread only.
class LayoutReader {
public:
    // The node tree of a file, autoreleased.
    static Node* createNode(const std::string& file);
    // The same, with the root's content size set to the visible size.
    static Node* createNodeWithVisibleSize(const std::string& file);
    // The timeline of a file, autoreleased and not playing. A file without one gives an empty
    // timeline (no animations).
    static ActionTimeline* createTimeline(const std::string& file);

    // Embedded files nest at most this deep (a file that embeds itself stops here).
    static constexpr int kMaxFileDepth = 8;
    // Children nest at most this deep within one tree.
    static constexpr int kMaxTreeDepth = 64;
    // Nodes of one tree, embedded files included.
    static constexpr int kMaxNodes = 20000;
};

// The name the game's code knows the reader by.
using CSLoader = LayoutReader;

}  // namespace engine
