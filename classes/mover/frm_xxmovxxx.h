#pragma once
// The mover dialog xxmovxxx: the representative builds a selection from a
// source list by moving rows between two lists. Opened with the source
// list's id, the selection list's id, the caption and the form's icon file;
// both lists are built (their global arrays exist) with the same columns.
// oc is 1 after OK, 2 after Cancel or the close box. After OK the selection
// array holds the chosen source rows whole, in the order of the selected
// side, and its count their number (no row: one row holding the list's
// empty-list text, count 0). The form answers the selection's count.
#include "classes/base_form/frm_base.h"

#include <QString>

namespace kw::classes {

class moverlist;

class frm_xxmovxxx : public frm_base {
    Q_OBJECT
    Q_PROPERTY(QString csource MEMBER source_)
    Q_PROPERTY(QString cselected MEMBER selected_)

public:
    explicit frm_xxmovxxx(QWidget* parent = nullptr);

    moverlist* mover() const { return mover_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onDestroy() override;
    rt::Value onUnload() override;

private:
    void writeSelection();
    int selectionCount() const;

    QString source_;
    QString selected_;
    std::string countName_;
    std::string emptyText_;
    moverlist* mover_ = nullptr;
};

} // namespace kw::classes
