#include "classes/base_controls/chk_base.h"

#include "classes/base_controls/control_source.h"
#include "classes/base_controls/developer_tip.h"
#include "classes/base_form/captions.h"
#include "classes/base_form/field_rights.h"
#include "core/startup/startup_runtime.h"
#include "runtime/ui/command_runner.h"
#include "runtime/value/codepage.h"

namespace kw::classes {

using rt::Value;

chk_base::chk_base(QWidget* parent, const char* className) : QCheckBox(parent)
{
    setObjectName(QString::fromLatin1(className));
    connect(this, &QCheckBox::clicked, this, [this] { rt::reportingUiErrors([this] { changedByUser(); }); });
}

QString chk_base::caption() const { return rt::toQString(caption_); }

void chk_base::setCaption(const QString& caption)
{
    caption_ = rt::fromQString(caption);
    setText(mnemonicText(caption_));
}

bool chk_base::bound() const { return !memvar_.trimmed().isEmpty() && !isEmptyValue(true_); }

void chk_base::onInit()
{
    setCaption(rt::toQString(captionByKey(rt::fromQString(checkId_), caption_)));
    if (const std::optional<bool> enabled = askFieldEnable(this, rt::fromQString(objectName().toUpper()), true))
        setEnabled(*enabled);
    if (!bound())
        return;
    const std::string name = rt::fromQString(memvar_.trimmed());
    const bool ticked =
        core::programRuntime().globals.exists(name) && sameValue(core::programRuntime().globals.get(name), true_);
    setChecked(ticked);
    remembered_ = ticked;
}

void chk_base::storeState(bool ticked)
{
    writeControlSource("m." + rt::fromQString(memvar_.trimmed()), ticked ? true_ : false_);
}

void chk_base::changedByUser()
{
    if (!memvar_.trimmed().isEmpty())
        storeState(isChecked());
}

void chk_base::onRefresh()
{
    if (!bound())
        return;
    const Value src = core::globalValue("src");
    if (!src.isNumber() || src.number() != 2)
        return;
    setChecked(remembered_);
    storeState(remembered_);
}

void chk_base::enterEvent(QEnterEvent* e)
{
    showSourceTip(this, memvar_);
    QCheckBox::enterEvent(e);
}

} // namespace kw::classes
