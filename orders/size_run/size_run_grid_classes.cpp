/*
 * Shows the working line table in an editable grid, one column per field, and wraps that grid in a
 * form it fills completely. The grid starts with no columns: bind() looks at the fields the table
 * has and adds a column with its own text box for each one it wants. The form creates the grid but
 * does not bind it, so whoever opens the form has to call bind() through grid().
 */
#include "orders/size_run/size_run_grid_classes.h"

#include "orders/working_lines/line_frame.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_table.h"
#include "runtime/value/codepage.h"

#include <QResizeEvent>

namespace kw::orders {

txt_itt_grid_read_only::txt_itt_grid_read_only(QWidget* parent, const char* className) : txt_grid(parent, className) {}

txt_itt_price::txt_itt_price(QWidget* parent) : txt_itt_grid_read_only(parent, "txt_itt_price") {}

txt_itt_exclude_multiplier::txt_itt_exclude_multiplier(QWidget* parent)
    : txt_grid(parent, "txt_itt_exclude_multiplier")
{
}

txt_itt_size_bucket::txt_itt_size_bucket(QWidget* parent) : txt_grid(parent, "txt_itt_size_bucket") {}

grd_itt::grd_itt(QWidget* parent) : grd_base(parent, "grd_itt") {}

void grd_itt::bind()
{
    // Columns already there end the call, so a second one cannot double them; nor does it pick up
    // fields the table has gained since.
    if (gridColumns() > 0)
        return;
    rt::WorkArea& itt = workingLines();
    setRecordSource(rt::toQString(itt.alias()));
    const auto add = [this](const std::string& field, QWidget* control, bool readOnly) {
        classes::GridColumn* column = addColumn(rt::toQString(field), rt::toQString(field));
        if (auto* box = qobject_cast<classes::txt_base*>(control))
            box->setReadOnly(readOnly);
        column->setControl(control);
    };
    add("scode", new txt_itt_grid_read_only(this), true);
    add("uprice", new txt_itt_price(this), true);
    // The layout of the table decides here: without an nzex field the column is left out.
    if (itt.table().fieldIndex("nzex") >= 0)
        add("nzex", new txt_itt_exclude_multiplier(this), false);
    for (int size = 1; size <= sizeCellCount(itt); ++size)
        add(sizeCell(size), new txt_itt_size_bucket(this), false);
    Refresh();
}

frm_itt_size_run::frm_itt_size_run(QWidget* parent) : classes::frm_base(parent)
{
    setObjectName(QStringLiteral("frm_itt_size_run"));
    resize(760, 480);
}

void frm_itt_size_run::createControls()
{
    grid_ = new grd_itt(this);
    grid_->setObjectName(QStringLiteral("grd_size_run"));
    grid_->setGeometry(rect());
}

void frm_itt_size_run::resizeEvent(QResizeEvent* e)
{
    classes::frm_base::resizeEvent(e);
    // grid_ is null until createControls() has run, so an earlier resize event must not touch it.
    if (grid_)
        grid_->setGeometry(rect());
}

void frm_itt_size_run::add_headers_footers() { itemtmakeb(); }

void frm_itt_size_run::set_caption() { setCaption(rt::toQString(itemttitle())); }

} // namespace kw::orders
