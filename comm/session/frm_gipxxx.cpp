/*
 * Shows one address box, filled from an address file, and hands its text back as the screen's
 * result. The text travels in answer_, from the first fill through each edit to unloading. The
 * controls have to exist before onInit, which writes into the box; the screen itself does not save
 * the address.
 */
#include "comm/session/frm_gipxxx.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/outcome_buttons.h"
#include "comm/session/address_file.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "runtime/value/codepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kw::comm {

using rt::Value;

Frm_gipxxx::Frm_gipxxx(QWidget* parent) : frm_inside_screen(parent)
{
    setObjectName(QStringLiteral("Frm_gipxxx"));
    setCaption(QStringLiteral("FTP File Transfer"));
    resize(420, 130);
}

void Frm_gipxxx::createControls()
{
    auto* grid = new QGridLayout(this);
    auto* label =
        new QLabel(classes::mnemonicText(classes::captionByKey("_05E0PFZHR", "Please Enter KWHost IP Address:")), this);
    label->setObjectName(QStringLiteral("lbl_ipaddress"));
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("txt_ipaddress"));
    box_->setMaxLength(75);
    connect(box_, &QLineEdit::editingFinished, this, [this] { answer_ = box_->text(); });
    // Follows each keystroke, so answer_ is current even when the screen ends before the box
    // reports that editing is finished.
    connect(box_, &QLineEdit::textEdited, this, [this] { answer_ = box_->text(); });
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(box_, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    auto* ok = new classes::cmd_oc_ok(this);
    auto* cancel = new classes::cmd_oc_cancel(this);
    cancel->setInstanceClick([this] { Release(); });
    for (classes::cmd_base* b : {static_cast<classes::cmd_base*>(ok), static_cast<classes::cmd_base*>(cancel)}) {
        b->setMinimumSize(96, 30);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 3);
}

bool Frm_gipxxx::onInit(std::vector<rt::Value>& args)
{
    // A missing argument, or one that is not logical, counts as false.
    const bool useFtp = args.size() >= 1 && args[0].isLogical() && args[0].logical();
    const bool http = args.size() >= 2 && args[1].isLogical() && args[1].logical();
    if (!frm_inside_screen::onInit(args))
        return false;
    // The first flag wins: true and true picks yynftdir.ini, and the second flag matters only when
    // the first is false.
    const char* file = useFtp ? "yynftdir.ini" : http ? "yyhtpdir.ini" : "yyftpdir.ini";
    std::string folder = core::globalText("avc_path");
    // Padding blanks would otherwise stand between the folder and the backslash.
    while (!folder.empty() && folder.back() == ' ')
        folder.pop_back();
    const AddressFile f = readAddressFile(folder + "\\" + file);
    // Set here directly, because setText does not raise textEdited. A missing or unreadable file
    // gives an empty address, so the box starts blank.
    answer_ = rt::toQString(f.address);
    box_->setText(answer_);
    return true;
}

rt::Value Frm_gipxxx::onUnload()
{
    frm_inside_screen::onUnload();
    return Value::character(rt::fromQString(answer_));
}

} // namespace kw::comm
