#pragma once
// The vendor loop's first set-up step, the version of the running edition
// and the one-moment wait window.
namespace kw::comm {

// kwlsetup: avc_path (the active vendor's folder), the global defaults
// (xxdeclar), the version, the logo array xxlogos (6 x 7), the status text
// and the contact tables (kwlopendbf). Class libraries and the report
// output application are parts of the program here: nothing to load.
void kwlsetup();

// vrs_number: declares vrs_number and vrs_date and fills them from the last
// version row of the active edition (vp_id) and program switch (kw_program);
// both blank when there is none. The version table is closed again.
void vrs_number();

// wait_omp: shows the one-moment wait window; the caller clears it.
void wait_omp();

} // namespace kw::comm
