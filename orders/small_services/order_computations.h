#pragma once
// Small computations of the order library that screens and edition
// programs share: plural names, the quick-search mode of a typed text,
// rounding, the calendar's all-off test, the group lists of one edition and
// an empty cursor shaped like a table.
#include <string>

namespace kw::orders {

// pluralname: the trimmed name with "s" added unless it ends in "ery" or
// "ing" (any case).
std::string pluralname(const std::string& name);
// qscanner: 0 for an empty text; a text beginning "_" or "-" becomes "_"
// and the rest in upper case, 1 (search by code); else 2 (by name).
int qscanner(std::string& text);
// schedaoff: with none of sch1 ... sch4 on, alloff true and the calendar
// list xxschedule one row of shcols columns saying so; true. Else false.
bool schedaoff();
// mkxxgr5: the five group lists, each with a blank first row.
void mkxxgr5();
// makecursor: an empty cursor of that name shaped like the table of the
// work area; the table closed again unless it is to stay open.
void makecursor(int workArea, const std::string& name, bool keepOpen);

// roundup: the number rounded to a multiple of the step: type "U" up, "D"
// down, other text nearest; a number 1 up, 2 down, 3 nearest, other values
// leave it unchanged.
double roundup(double number, double step, int type);
int roundupType(const std::string& type);
// half_cent: to the cent, halves away from zero (negatives too).
double half_cent(double amount);
// not_yet: the box _SAP0Z9DTO.
void not_yet();

} // namespace kw::orders
