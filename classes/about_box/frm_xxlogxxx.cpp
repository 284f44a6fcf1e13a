/*
 * Lays out a splash screen from plain labels at fixed places, on top of what the base form
 * creates. The version comes from a global, the vendor's name from the startup tables and the
 * picture from the current row of the vendor work area. Everything is read once in createControls,
 * so later changes to those sources do not reach the labels.
 */
#include "classes/about_box/frm_xxlogxxx.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/text_trim.h"

#include <QLabel>
#include <QPixmap>

namespace kw::classes {

using rt::Value;

namespace {

// The text and a copy of it a little below and to the right, behind it.
void shadowed(QWidget* form, const char* name, const QString& text, const QRect& place, int pointSize,
              const QColor& colour, Qt::Alignment align)
{
    const char* suffixes[] = {"_shadow", ""};
    const QColor colours[] = {QColor(128, 128, 128), colour};
    // The grey copy is made first because Qt stacks later siblings above earlier ones; in the
    // other order the shadow would cover the text. A label at (0, 120) gets its shadow at (2,
    // 122).
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(text, form);
        l->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(suffixes[i]));
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(align);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colours[i]);
        l->setPalette(p);
        l->setGeometry(place.translated(i == 0 ? QPoint(2, 2) : QPoint()));
    }
}

// The vendor's logo, when the vendor row holds one.
QPixmap vendorLogo()
{
    rt::WorkArea* ven = rt::workAreas().find(core::kVendorArea);
    if (!ven || ven->eof() || ven->table().fieldIndex("VLOGO") < 0)
        return {};
    const Value v = ven->value("VLOGO");
    QPixmap logo;
    // The character value carries the raw picture bytes. Its size is passed along, so zero bytes
    // inside the picture do not cut it short.
    if (v.isCharacter() && !v.text().empty())
        logo.loadFromData(reinterpret_cast<const uchar*>(v.text().data()), static_cast<uint>(v.text().size()));
    return logo;
}

} // namespace

std::string logoVendorText(const std::string& longName, int year)
{
    // The blank after \xA9 also ends the hex escape: with 1994 right behind it, the digits would
    // be read as part of the escape. The sign is a single code page byte, so the result has to
    // pass through rt::toQString before it is shown.
    return "Kwanta for " + rt::trimmed(longName) + "\n\nCopyright \xA9 1994-" + std::to_string(year) +
           " Kwanta Corporation. All rights reserved.";
}

frm_xxlogxxx::frm_xxlogxxx(QWidget* parent) : frm_log(parent)
{
    setObjectName(QString::fromLatin1(kLogoForm));
}

void frm_xxlogxxx::createControls()
{
    frm_log::createControls();
    // The width is read once, after the base has built its part, and the places below derive from
    // it. No layout is used, so a later resize does not move these labels.
    const int w = width();
    // The rectangle is 40 pixels narrower than the form, which centres the name 20 pixels left of
    // the middle and leaves room for the sign on its right.
    shadowed(this, "lbl_product", QStringLiteral("Kwanta"), QRect(0, 40, w - 40, 70), 40, QColor(0, 0, 128),
             Qt::AlignHCenter | Qt::AlignVCenter);
    shadowed(this, "lbl_copyright", QStringLiteral("\u00A9"), QRect(w - 170, 40, 40, 40), 16, QColor(0, 0, 128),
             Qt::AlignLeft | Qt::AlignTop);
    shadowed(this, "lbl_version",
             rt::toQString("Version " + rt::trimmed(core::globalText("vrs_number"))), QRect(0, 120, w, 30), 14,
             QColor(0, 0, 128), Qt::AlignHCenter | Qt::AlignVCenter);
    // Whole days are taken by integer division, which drops the time of day; only the year is
    // used.
    const rt::Ymd today = rt::ymdFromJulian(static_cast<int32_t>(rt::localNowMs() / rt::kMsPerDay));
    auto* vendor = new QLabel(rt::toQString(logoVendorText(core::vendorText("vnamel"), today.year)), this);
    vendor->setObjectName(QStringLiteral("lbl_vendor"));
    vendor->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vendor->setWordWrap(true);
    vendor->setGeometry(20, 170, w - 40, 90);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("img_logo"));
    // Stretches the picture to the full 240 by 160 label, whatever its own proportions. On a form
    // 640 wide the label starts at (640 - 240) / 2 = 200.
    logo->setScaledContents(true);
    logo->setGeometry((w - 240) / 2, 270, 240, 160);
    logo->setPixmap(vendorLogo());
}

} // namespace kw::classes
