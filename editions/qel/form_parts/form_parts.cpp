#include "editions/qel/form_parts/form_parts.h"

#include "classes/app_controls/area_controls.h"
#include "classes/base_controls/lbl_base.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>

namespace kw::editions::qel {

QGridLayout* titledArea(QWidget* form, QBoxLayout* into, const char* name, const char* title, int stretch, int at)
{
    // The frame is drawn behind the area's controls rather than holding
    // them, so each control stays a direct child of the form and is reached
    // by its own name there.
    auto* cell = new QGridLayout;
    auto* frame = new classes::shp_cst(form);
    frame->setObjectName(QString::fromLatin1(name));
    cell->addWidget(frame, 0, 0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto* strip = new classes::area_title(form);
    strip->setObjectName(QString::fromLatin1(name) + QStringLiteral("_title"));
    strip->label()->setCaption(QString::fromLatin1(title));
    strip->setFixedHeight(22);
    grid->addWidget(strip, 0, 0, 1, 8);
    grid->setRowStretch(kAreaRows, 1); // the rows stay at the top
    cell->addLayout(grid, 0, 0);
    into->insertLayout(at, cell, stretch);
    frame->lower();
    return grid;
}

classes::lbl_base* formLabel(QWidget* parent, const char* caption)
{
    auto* l = new classes::lbl_base(parent);
    l->setCaption(QString::fromLatin1(caption));
    return l;
}

void upperCaseInput(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int at = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(at);
    });
}

} // namespace kw::editions::qel
