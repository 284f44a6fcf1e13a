/*
 * Keeps a label's caption in the program's own text form and converts it for Qt at display time.
 * onInit replaces the design caption through captionByKey, with the present caption as the
 * fallback, so label_id must be set before it runs.
 */
#include "classes/base_controls/lbl_base.h"

#include "classes/base_form/captions.h"
#include "runtime/value/codepage.h"

#include <QFontDatabase>

namespace kw::classes {

lbl_base::lbl_base(QWidget* parent, const char* className) : QLabel(parent)
{
    setObjectName(QString::fromLatin1(className));
}

QString lbl_base::caption() const { return rt::toQString(caption_); }

void lbl_base::setCaption(const QString& caption)
{
    caption_ = rt::fromQString(caption);
    showCaption();
}

void lbl_base::onInit()
{
    caption_ = captionByKey(rt::fromQString(labelId_), caption_);
    showCaption();
}

// The buddy is looked up at this moment; one set later changes the display at the next setCaption
// or onInit.
void lbl_base::showCaption() { setText(buddy() ? mnemonicText(caption_) : plainText(caption_)); }

void lbl_base::setTextColour(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

lbl_black::lbl_black(QWidget* parent, const char* className) : lbl_base(parent, className) { setTextColour(Qt::black); }

lbl_white::lbl_white(QWidget* parent, const char* className) : lbl_base(parent, className) { setTextColour(Qt::white); }

lbl_black_mono::lbl_black_mono(QWidget* parent, const char* className) : lbl_black(parent, className)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

} // namespace kw::classes
