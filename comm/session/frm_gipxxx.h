#pragma once
// xxgipxxx (form Frm_gipxxx): the host-address prompt of the session form.
// Opened with the use-FTP and HTTP flags, it shows line 1 of the kind's
// address file (yynftdir.ini with use-FTP, else yyhtpdir.ini with HTTP,
// else yyftpdir.ini) in txt_ipaddress, up to 75 characters. OK (m.oc 1) and
// Cancel (m.oc 2) close it; its result is the address as last accepted,
// whichever button closed it, and the caller takes it only after OK.
#include "classes/base_form/form_variants.h"

class QLineEdit;

namespace kw::comm {

class Frm_gipxxx : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(QString ipaddress READ ipaddress)

public:
    explicit Frm_gipxxx(QWidget* parent = nullptr);
    QString ipaddress() const { return answer_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    rt::Value onUnload() override;

private:
    QLineEdit* box_ = nullptr;
    QString answer_;
};

inline constexpr const char* kAddressPromptForm = "xxgipxxx";

} // namespace kw::comm
