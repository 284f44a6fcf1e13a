#pragma once
// One node of a tree view as its model keeps it, and what adding one takes.
// Texts are Windows-1252 like every text of the system.
#include <QColor>

#include <string>
#include <vector>

namespace kw::rt {

// Where a new node goes, relative to the node named as its relative, in the
// platform's numbering.
enum class NodeRelation {
    First = 0,    // first among the relative's siblings
    Last = 1,     // last among the relative's siblings
    Next = 2,     // right after the relative
    Previous = 3, // right before the relative
    Child = 4,    // last child of the relative
};

struct NewNode {
    std::string relative; // key of the relative; empty: the node goes last at the top level
    NodeRelation relation = NodeRelation::Last;
    std::string key; // unique when not empty; an empty key cannot be looked up
    std::string text;
    std::string image;         // key in the image list; empty: none
    std::string selectedImage; // shown while the node is selected; empty: the image
};

struct TreeNode {
    std::string key;
    std::string text;
    std::string tag;
    std::string image;
    std::string selectedImage;
    QColor color; // invalid: the view's own text colour
    bool bold = false;
    bool expanded = false; // as the program set it or the user left it
    int parent = -1;       // index of the parent, -1 at the top level
    int row = 0;           // place among the parent's children
    std::vector<int> children;
};

} // namespace kw::rt
