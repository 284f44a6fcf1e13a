#pragma once
// The events a control on a Form takes part in. A control class derives
// from its Qt widget and from FormControl; the form finds it by cross-cast.
namespace kw::rt {

class FormControl {
public:
    virtual ~FormControl() = default;

    // After the form's controls exist, inner controls before their
    // containers, all before the form's own Init.
    virtual void onInit() {}
    // After the form's own Refresh.
    virtual void onRefresh() {}
    virtual void onGotFocus() {}
    virtual void onLostFocus() {}
    // Asked before the focus leaves for another control of the same form;
    // false keeps the focus here.
    virtual bool onValid() { return true; }
};

} // namespace kw::rt
