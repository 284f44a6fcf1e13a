/*
 * Shows the pricing matrix cursor in a grid that cannot be edited, with a Close button below. The
 * price columns are not fixed: createControls makes them from the fields the cursor has at that
 * moment, so the cursor must be open and complete before the controls are created.
 */
#include "editions/qel/pricing_matrix/frm_cprqel.h"

#include "classes/base_controls/grd_base.h"
#include "classes/base_form/cmd_base.h"
#include "editions/qel/programs/pricing_matrix.h"
#include "runtime/table/work_areas.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace kw::editions::qel {

frm_cprqel::frm_cprqel(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("frm_xxcprqel"));
    setCaption(QStringLiteral("Pricing Matrix"));
    setMovable(true);
    resize(520, 320);
}

void frm_cprqel::createControls()
{
    auto* layout = new QVBoxLayout(this);
    grid_ = new classes::grd_base(this);
    grid_->setObjectName(QStringLiteral("grdMatrix"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    rt::WorkAreas& areas = rt::workAreas();
    // An area number of 0 means the cursor is not open; the form then comes up with a grid without
    // columns, and Close still works.
    if (const int n = areas.areaOf(kPricingMatrixCursor)) {
        grid_->setRecordSource(QString::fromLatin1(kPricingMatrixCursor));
        grid_->addColumn(QStringLiteral("scode"), QStringLiteral("Style"));
        grid_->addColumn(QStringLiteral("ccode"), QStringLiteral("Color"));
        const rt::WorkArea& matrix = areas.at(n);
        // Fields 0 and 1 are passed over because style and color already have their columns above.
        for (int f = 2; f < matrix.table().fieldCount(); ++f) {
            const QString name = QString::fromStdString(matrix.table().fieldDef(f).name);
            // The heading is the field name without its first two characters: a field XXALL is
            // headed "All", a field XXB is headed "B".
            const QString cls = name.mid(2);
            grid_->addColumn(name.toLower(), cls == QLatin1String("ALL") ? QStringLiteral("All") : cls);
        }
    }
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new classes::cmd_base(this, "cmdClose");
    close->setCaption(QStringLiteral("\\<Close"));
    close->setInstanceClick([this] { Release(); });
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

} // namespace kw::editions::qel
