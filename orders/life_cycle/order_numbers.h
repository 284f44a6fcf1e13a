#pragma once
// Order numbers: a counter per numbering folder, the memory file
// data\<vo_id>\yyonlast holding vonlast, the last number given out (10000
// to 99998 counts; anything else counts as 10000). The next number is one
// more, 10001 to 99999, and after 99999 it starts again at 10001.
//
// A number is never given out twice: before it is offered it is checked
// against the order numbers of every vendor whose orders share the
// numbering folder, and a number already used moves on to the next unused
// one. When every number of the range is used the order cannot be numbered:
// the box _KWA0ONFUL says so.
#include <set>
#include <string>

namespace kw::orders {

inline constexpr int kFirstOrderNumber = 10001;
inline constexpr int kLastOrderNumber = 99999;

// ordnumlast: the counter's last number, 10000 when it is not valid.
int ordnumlast();
// ordnumget: vonlast (public) = the next unused number, the hook ord_num
// with oxnumber (the edition builds the text), oxodate today. False, with
// the box, when no number is left; nothing is declared then.
bool ordnumget();
// ordnuminc: vonlast saved in the counter file, then released.
void ordnuminc();
// orddelimit: "-" for ord_delim 1, " " for 2, "_" for anything else.
std::string orddelimit();

// The numbers the orders of the numbering folder already carry: the five
// digits at the end of each oxnumber.
std::set<int> usedOrderNumbers();

} // namespace kw::orders
