#pragma once
// The pictures of the calendar's flip buttons: graphics\down and
// graphics\up of the installation, else arrows drawn here.
#include <QPixmap>

namespace kw::classes {

QPixmap monthArrow(bool up);

} // namespace kw::classes
