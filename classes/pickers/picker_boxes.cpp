/*
 * Builds the text boxes of the pickers. makePickerBox turns a family and a role into a concrete
 * box class, and make wraps that class in PickerBox, which adds the caller's step to the end of
 * the box's own validation. The wrapping is done by inheritance, so the result is still a txt_base
 * and callers need no knowledge of the class behind it.
 */
#include "classes/pickers/picker_boxes.h"

#include "classes/base_controls/txt_variants.h"

namespace kw::classes {

namespace {

template <class Box>
class PickerBox : public Box {
public:
    PickerBox(QWidget* parent, const char* name, PickerValidStep valid) : Box(parent, name), valid_(std::move(valid)) {}
    bool onValid() override
    {
        if (!Box::onValid())
            return false;
        // An empty std::function throws when called, so a box made without a step ends with its
        // own answer.
        return valid_ ? valid_() : true;
    }

private:
    PickerValidStep valid_;
};

// The plain family's code box: editable, its text selected on entry.
class PlainEditBox : public txt_base {
public:
    PlainEditBox(QWidget* parent, const char* name) : txt_base(parent, name) { setSelectOnEntry(true); }
};

class PlainNoEditBox : public txt_base {
public:
    PlainNoEditBox(QWidget* parent, const char* name) : txt_base(parent, name)
    {
        setEnabled(false);
        setDisabledText(QColor(0, 0, 0));
    }
};

template <class Box>
txt_base* make(QWidget* parent, const char* name, PickerValidStep valid)
{
    return new PickerBox<Box>(parent, name, std::move(valid));
}

} // namespace

txt_base* makePickerBox(PickerFamily family, PickerBoxRole role, QWidget* parent, const char* name,
                        PickerValidStep valid)
{
    // Plain has no separate display box: Display gets the same disabled box as NoEdit.
    if (family == PickerFamily::Plain)
        return role == PickerBoxRole::Edit ? make<PlainEditBox>(parent, name, std::move(valid))
                                           : make<PlainNoEditBox>(parent, name, std::move(valid));
    switch (role) {
    case PickerBoxRole::Edit: return make<txt_gen_edit>(parent, name, std::move(valid));
    case PickerBoxRole::NoEdit: return make<txt_gen_noedit>(parent, name, std::move(valid));
    case PickerBoxRole::Display: return make<txt_gen_display>(parent, name, std::move(valid));
    }
    // Reached only by a role value outside the enum.
    return nullptr;
}

} // namespace kw::classes
