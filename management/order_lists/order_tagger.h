#pragma once
// Tagging the order list, for the screens that work on tagged orders
// (delete, reassign, orphans): the tagger as they open it on each pass, and
// the rows it left tagged.
#include "lists/tagger/tagger_arguments.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::management {

// Makes the list again, opens the tagger over it with the caption and the
// buttons `buttons` sets, and answers its result when an OK was pressed
// with rows tagged; "" when it was closed otherwise.
std::string tagOrders(std::string_view listField, const std::string& caption,
                      const std::function<void(lists::TaggerArguments&)>& buttons);

// A tagged row of the order list: its record and the order key it holds.
struct TaggedOrder {
    uint32_t record;
    std::string key;
};
// The tagged rows of the order list, in list order.
std::vector<TaggedOrder> taggedOrders();

} // namespace kw::management
