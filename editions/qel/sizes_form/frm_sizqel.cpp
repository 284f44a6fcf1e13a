/*
 * Extends the order size form to 30 cells and adds three read-only boxes that describe the working
 * line being sized. The base class builds its own controls first, and the boxes are then put into
 * its layout. Each refresh lets the base class refresh and then reads the texts again from the
 * current row of the working lines.
 */
#include "editions/qel/sizes_form/frm_sizqel.h"

#include "core/tables/work_area_numbers.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kw::editions::qel {

namespace {

constexpr int kCells = 30;

// An area that is not in use, a position past the last row, a missing field or a value that is not
// text gives an empty string, so a refresh also works without a current line.
std::string lineText(const char* field)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kWorkingLinesArea))
        return {};
    rt::WorkArea& itt = areas.at(core::kWorkingLinesArea);
    if (itt.eof() || itt.table().fieldIndex(field) < 0)
        return {};
    const rt::Value v = itt.value(field);
    return v.isCharacter() ? v.text() : std::string();
}

} // namespace

// "AB12  " and "010 " give "AB12-010"; two blank codes leave just "-".
std::string styleColour(const std::string& scode, const std::string& ccode)
{
    return rt::trimmed(scode) + "-" + rt::trimmed(ccode);
}

frm_sizqel::frm_sizqel(QWidget* parent) : orders::frm_siz(parent)
{
    setObjectName("xxsizqel");
    setCaption(QString());
    setBucketcount(kCells);
    resize(660, 330);
}

void frm_sizqel::createControls()
{
    orders::frm_siz::createControls();
    auto* form = new QFormLayout;
    const auto display = [this, form](const char* name, const char* caption) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMaximumWidth(320);
        form->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    styleDesc_ = display("txtStyleDesc", "Style Description:");
    colourDesc_ = display("txtColorDesc", "Color Description:");
    styleColour_ = display("txtStyleColor", "Style/Color:");
    // Index 0 puts the boxes above what is already laid out, so the base class must have made its
    // layout by now.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertLayout(0, form);
}

void frm_sizqel::onRefresh()
{
    orders::frm_siz::onRefresh();
    styleDesc_->setText(rt::toQString(lineText("snamel")));
    colourDesc_->setText(rt::toQString(lineText("cnamel")));
    styleColour_->setText(rt::toQString(styleColour(lineText("scode"), lineText("ccode"))));
}

} // namespace kw::editions::qel
