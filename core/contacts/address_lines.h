#pragma once
// The one-line forms of the customer's address, contact, phone and time
// fields that lists, boxes, reports and HTML panes show; stored code calls
// them by name.
#include <string>
#include <string_view>

namespace kw::core {

// "City, ST  12345-6789": each part only when not blank; a city that ends
// in a comma gets one blank, not another comma; a state is followed by two
// blanks; the extension by a dash, only when not blank.
std::string csz(std::string_view city, std::string_view state, std::string_view zip, std::string_view zip4 = {});
// "City, ST  12345": the place is the state (as given) and two blanks, then
// the ZIP (zipstrip) when its first five characters are not blank; the city
// alone or the place alone when the other is empty.
std::string strcsz(std::string_view city, std::string_view state, std::string_view zip);
// The trimmed ZIP; one of six characters loses its last.
std::string zipstrip(std::string_view zip);
// The phone as given, then " x." and the trimmed extension when there is
// one.
std::string strphone(std::string_view phone, std::string_view extension);
// "Mr. John Q. Public, Owner": salutation, first name, middle initial and
// ". ", last name, each only when not blank, then ", " and the title.
std::string strcontact(std::string_view salutation, std::string_view first, std::string_view middle,
                       std::string_view last, std::string_view title);
// "14:05" -> "02:05pm"; hour 0 is 12am.
std::string timeampm(std::string_view time);

} // namespace kw::core
