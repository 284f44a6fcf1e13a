#pragma once
// The dial-up settings of a vendor: nine text lines, each ended by CR LF, in
// yycomset.ini (the normal call) or yyhdqset.ini (the head-office call) of
// the vendor folder, the file in use named by m.yycfile:
//   1 csphonenum  phone number           6 csmaxidial  dial retries
//   2 cscallwait  call-waiting code      7 cscallpaus  pause between calls
//   3 cscwdisabl  "T" disable it, "F"    8 csdatapath  the program's data folder
//   4 csdialpfix  dial prefix            9 cspcpxfile  the terminal program
//   5 cswaitcnct  seconds to connect
// While a call runs each line is a global value of its name. The data path
// read from the file is never used: it is always the program folder
// followed by "data\".
#include <array>
#include <string>

namespace kw::comm {

inline constexpr std::array<const char*, 9> kDialUpSettings = {"csphonenum", "cscallwait", "cscwdisabl",
                                                               "csdialpfix", "cswaitcnct", "csmaxidial",
                                                               "cscallpaus", "csdatapath", "cspcpxfile"};

// The settings file of the kind of call (vendor folder + file name).
std::string dialUpSettingsFile(bool headOffice);

// getcommset: reads m.yycfile into the nine values; a file that cannot be
// read is made from the edition's defaults (defcommset, putcommset).
void getcommset();
// defcommset: the edition's defaults (hook head_defa with m.call_hq, else
// comm_defa), then the data path.
void defcommset();
// putcommset: writes the nine values into m.yycfile, replacing it whole;
// false, with nothing written, when the file cannot be written.
bool putcommset();

} // namespace kw::comm
