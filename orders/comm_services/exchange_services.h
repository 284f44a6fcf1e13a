#pragma once
// Services of the exchange with head office that the order library keeps:
// reopening orders that are in no state, the inbox success flag, the root
// file and script name of the dial-up call, and the local-network transfer
// program of the edition.
#include "runtime/value/value.h"

#include <string>

namespace kw::orders {

// ord_missng: the orders neither open, in the outbox nor sent are counted;
// none: _0030JDNOG; else _0030JU5ZE with the count, and on Yes they are open
// again (_0030OMQDH / _0030OSJLY). oc 1 when reopened, else 2.
void ord_missng();
// sccss_flag: after _SBC0L8S14 the file <vendor folder>\inbox\<vimp_dsf>
// holds the line "SUCCESS FLAG FILE"; _SAP0Z9DTT without a file name,
// _SBC0LD0MH done, _SBC0LG83N when it cannot be written.
void sccss_flag();
// c_kwl_root: the root file (where core::dialUpRootFile() says, by default
// kwl_root.ini in the program folder) with the program folder, the vendor folder below
// data\ and the vendor's short name; false after _SAP0Z9DSN when it cannot
// be written.
bool c_kwl_root();
// The root file's native-style path as the setting gives it.
std::string rootFilePath();
// data_wax: the dial-up script: for head office the vendor folder's
// xxhdq<v_id>.wax (zz in developer mode), else control\xxkwc + the three
// characters before ".EXE" of the terminal program + ".wax"; a terminal
// without ".EXE" (programs of other systems) gives the last three
// characters of its name without extension.
std::string data_wax(bool headOffice);
// nft_xxprg: xxnft<v_id> called with both flags and its answer handed back
// (skip flag), or run with false and the batch flag, answering true.
rt::Value nft_xxprg(bool skip, bool batch);

} // namespace kw::orders
