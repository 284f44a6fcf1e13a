#pragma once
// A display box of the edition's forms whose number shows blank when it is
// zero.
#include "classes/base_controls/txt_variants.h"

namespace kw::editions::qel {

class BlankZeroBox : public classes::txt_gen_display {
public:
    BlankZeroBox(QWidget* parent, const char* name) : txt_gen_display(parent, name) {}
    void onRefresh() override
    {
        txt_gen_display::onRefresh();
        const rt::Value v = value();
        if (v.isNumber() && v.number() == 0)
            setText(QString());
    }
};

} // namespace kw::editions::qel
