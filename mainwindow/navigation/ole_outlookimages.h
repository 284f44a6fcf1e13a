#pragma once
// The pictures every navigation tree of a window draws from, each under its
// key; the window holds one instance, OutlookImages, made by its first tree.
// The vendor's tree-node rows name their pictures by these keys.
#include "runtime/ui/tree/image_list.h"

#include <vector>

namespace kw::mainwindow {

class ole_outlookimages : public rt::ImageList {
    Q_OBJECT

public:
    explicit ole_outlookimages(QObject* parent = nullptr);

    // The keys the class holds.
    static const std::vector<const char*>& keys();
};

} // namespace kw::mainwindow
