#pragma once
// Text tidying, wrapping and the small formatting routines that screens,
// exports and stored expressions share. Texts are Windows-1252 bytes.
#include "runtime/value/text_trim.h"
#include "runtime/value/value.h"

#include <span>
#include <string>
#include <string_view>

namespace kw::core {

// Upper-cased (with the flag) and trimmed; CR, LF and blanks gone from both
// ends; runs of empty lines cut to one line break, blanks around line breaks
// dropped and runs of blanks cut to one.
std::string str_strip(std::string_view text, bool upper = false);
// Cuts the next line of at most `wanted` characters off `source`: at a line
// break within reach, else the whole source when it fits, else at the last
// blank within reach, else hard. A wanted length of 0 or less gives "" and
// leaves the source alone.
std::string str_pack(std::string& source, int wanted);
// The trimmed non-empty texts, joined by CR LF.
std::string boxstring(std::span<const std::string> texts);
// "<p>" + each trimmed non-empty text, HTML-escaped, followed by "<br>" +
// "</p>", the last "<br>" dropped; "<p></p>" when all are empty.
std::string boxhtml(std::span<const std::string> texts);
// "(area) 555-1234 X12": the area code when its value (as VAL reads it) is
// above 0, the extension likewise; "" unless the phone has exactly seven
// characters.
std::string ape(std::string_view area, std::string_view phone, std::string_view extension = {});
// English ordinal suffix after a day number: "st", "nd", "rd" or "th"
// ("th" also for 11, 12 and 13 in the last two digits).
std::string numlets(double number);
// Digits with "," before every group of three from the right; "" means
// "1000000".
std::string commachr(std::string_view digits);
// Digits after the decimal point in the value's text form; -1 for a value
// that is not a number.
int getprecision(const rt::Value& v);
double min_val(double a, double b);
// Slash, backslash, colon, asterisk, question mark, double quote, less,
// greater and vertical bar each replaced by "_".
std::string legalfilename(std::string_view text);
// Thirteen characters for a UPC-A bar-code font from a twelve-digit code;
// a character that is not a digit counts as 0.
std::string upca(std::string_view code);


} // namespace kw::core
