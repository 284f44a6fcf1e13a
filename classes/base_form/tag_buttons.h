#pragma once
// Tag All and Untag All: set the global tagger to 1 (tag) or 2 (untag) and
// tag or untag every row of the current list through tagalines.
#include "classes/base_form/cmd_base.h"

namespace kw::classes {

class cmd_tag_all_base : public cmd_base {
    Q_OBJECT
    // The current list is a cursor rather than an array.
    Q_PROPERTY(bool lcursor MEMBER lcursor_)
    // The colour column handed on to the tagging.
    Q_PROPERTY(int ncolorcolumn MEMBER ncolorcolumn_)

public:
    cmd_tag_all_base(QWidget* parent, const char* className, int mode);

protected:
    void classClick() override;

private:
    int mode_;
    bool lcursor_ = false;
    int ncolorcolumn_ = 0;
};

class cmd_tag_all : public cmd_tag_all_base {
    Q_OBJECT

public:
    explicit cmd_tag_all(QWidget* parent = nullptr);
};

class cmd_untag_all : public cmd_tag_all_base {
    Q_OBJECT

public:
    explicit cmd_untag_all(QWidget* parent = nullptr);
};

} // namespace kw::classes
