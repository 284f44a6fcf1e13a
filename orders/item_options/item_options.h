#pragma once
// Item options of a line and small order utilities of the size-run cells,
// the copy keys, the option picker and edition programs.
//
// The options a line may take: the option definitions opt (work area 51,
// opened by the edition; opttype 1-5 matching the line fields ccopt1-5,
// optfield naming the field of the current product's option matrix opm that
// says whether the product offers it, optname the code, optnamel,
// optupcharg) and the list xxccopts built from them (display text, code),
// with its count noccopts and picked row xxcc.
#include <string>

namespace kw::orders {

inline constexpr int kOptionDefinitionsArea = 51;
inline constexpr const char* kOptionListName = "xxccopts";

// makeccopts: xxccopts for the option kind ccj - one row per option of that
// kind the product offers, "<optname> - <optnamel>  <upcharge 5.2>" and the
// code; "No Options..." and a count of 0 without any; xxcc the row of the
// code to preselect (0 when it is not in the list).
void makeccopts(const std::string& preselect);
// mnfswap: itt.mnfcode from the catalog line's part number of option row
// xxcc, or its first part number when that one is blank.
void mnfswap();
// multipleof: true when the number is a whole multiple of the divisor; else
// the box _SAP0Z9DTN and false.
bool multipleof(double number, double divisor);
// model_mess: the box _SAP0Z9DTM for a model order (o_model).
void model_mess();
// noembro: the controls of the active screen bound to the logo row's
// columns 3, 5, 6 and 7 (xxlogos[1,n]) and to xxnjl, xxnjc, edit2, edit3,
// edit5 and da are disabled.
void noembro();
// otp_str: the order type for exports: "S" SPECL, "P" PROMO, "C" SPINV, "L"
// LOTCL, anything else REGLR.
std::string otp_str();

} // namespace kw::orders
