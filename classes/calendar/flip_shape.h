#pragma once
// A framing shape of the calendar dialog: a click on it flips the month.
#include "classes/base_controls/plain_controls.h"

#include <functional>

namespace kw::classes {

class FlipShape : public shp_base {
    Q_OBJECT

public:
    FlipShape(QWidget* parent, const char* name, std::function<void()> onClick);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::function<void()> onClick_;
};

} // namespace kw::classes
