#pragma once
// The communication subsystem's routines that start-up runs. Communication
// sits above core, so these are doors: each runs the routine of the same
// name through the registry (comm/vendor_tables/), and is "not available"
// while communication has not registered it.
#include <string>

namespace kw::core {

// Developer mode: control\zzkwldev.ini exists.
bool zz_kwl_dev();
// vrs_number and vrs_date of the active edition.
void vrs_number();
// The vendor loop's first set-up step.
void kwlsetup();
// The shutdown handler; systemShutdown when the operating system is going
// down rather than the frame's close box being used.
void onshutdown(bool systemShutdown);
// The backup stop file of the active vendor, and writing it.
std::string backup_ini();
void backup_stp();
// Reopens the vendor's tables the dictionary marks for opening.
void kwlopendbf();

} // namespace kw::core
