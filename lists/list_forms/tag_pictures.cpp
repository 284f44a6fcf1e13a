/*
 * Hands out the places of the four row pictures, starting from fixed defaults and rearranging them
 * only when all four have a column. A picture that is not shown keeps its default place, so
 * callers must still hide it.
 */
#include "lists/list_forms/tag_pictures.h"

#include <vector>

namespace kw::lists {

std::array<QRect, 4> arrangePictures(int w, const std::array<bool, 4>& given, const std::array<bool, 4>& shown)
{
    const int half = w / 2;
    std::array<QRect, 4> places{QRect(12, 5, half, 97), QRect(half + 12, 5, half, 97), QRect(12, 5, w, 97),
                                QRect(12, 5, w, 97)};
    if (!(given[0] && given[1] && given[2] && given[3]))
        return places;
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        if (shown[static_cast<size_t>(i)])
            order.push_back(i);
    // Places are dealt in picture order without gaps: with pictures 1, 3 and 4 shown, picture 3
    // goes top right and picture 4 bottom left.
    if (order.size() >= 3) {
        const QRect block[4] = {QRect(12, 5, half, 48), QRect(half + 12, 5, half, 48), QRect(12, 103, half, 48),
                                QRect(half + 12, 103, half, 48)};
        for (size_t k = 0; k < order.size(); ++k)
            places[static_cast<size_t>(order[k])] = block[k];
    } else if (order.size() == 2) {
        places[static_cast<size_t>(order[0])] = QRect(12, 5, half, 97);
        places[static_cast<size_t>(order[1])] = QRect(half + 12, 5, half, 97);
    }
    return places;
}

} // namespace kw::lists
