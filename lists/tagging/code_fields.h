#pragma once
// Field routines of the older screens that pick a code from a list. A code
// field named by a suffix s has four global values: ox<s> (the code being
// edited), oy<s> (the code before editing), cx<s> (the description shown
// beside it) and cy<s> (the description before editing).
#include <optional>
#include <string>

namespace kw::lists {

struct CodeField {
    std::string suffix;
    bool copyDescription = false;
};

// arr_w_fld, when the field is entered: oy = ox (and cy = cx with the
// flag), for the second field too when given; the date hot keys cleared.
void arr_w_fld(const CodeField& first, const std::optional<CodeField>& second);

// Where arr_v_fld and arr_p_shw find the code and description in the list.
struct CodeColumns {
    std::string suffix;
    int listColumn = 1;
    int descriptionColumn = 0;
};
struct SecondCode {
    std::string suffix;
    int listColumn = 1;
};

// arr_v_fld, when the field is left: a changed code is looked up in the
// list; an empty one sets oc to 3, one in the list oc to 1, any other runs
// the older pick screen xxpickx<number>, which sets oc; then arr_p_shw.
void arr_v_fld(int pickScreen, const std::string& title, const std::string& definitionId, const CodeColumns& code,
               const std::optional<SecondCode>& second, bool keepBlanks);

// arr_p_shw, after a pick: with oc 1 the code (and description) from the
// pointer's row, with oc 2 back to the values before editing, else an empty
// description; the fields redisplayed.
void arr_p_shw(const std::string& definitionId, const CodeColumns& code, const std::optional<SecondCode>& second);

} // namespace kw::lists
