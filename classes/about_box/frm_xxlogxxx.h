#pragma once
// xxlogxxx: the logo screen. It shows the product name, the version, the
// vendor's long name with the maker's notice and the vendor's logo (the
// picture in the vendor field vlogo, when the vendor table has one), while
// its base imports what waits in the inbox, sets the vendor up and lets the
// screen go.
//
//   lbl_product, lbl_product_shadow, lbl_copyright, lbl_copyright_shadow,
//   lbl_version, lbl_version_shadow, lbl_vendor, img_logo
#include "classes/app_forms/frm_log.h"

#include <string>

namespace kw::classes {

inline constexpr const char* kLogoForm = "xxlogxxx";

class frm_xxlogxxx : public frm_log {
    Q_OBJECT

public:
    explicit frm_xxlogxxx(QWidget* parent = nullptr);

protected:
    void createControls() override;
};

// "Kwanta for <long name>", a blank line and the maker's notice running
// from 1994 to the given year.
std::string logoVendorText(const std::string& longName, int year);

} // namespace kw::classes
