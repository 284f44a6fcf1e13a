#pragma once
// Per-vendor parameter defaults kept in the code table (work area 36).
#include <string_view>

namespace kw::comm {

// parm_defa: the global value named by the parameter (trimmed, upper case)
// becomes the trimmed default, then - when the selected code table has a
// row whose trimmed, upper-case codecode is m.kw_suffix and whose codevar is
// the name, and, where the table has the column codevc_id, whose company
// code is the active vendor's - the content of the column m.field_36 names,
// trailing blanks gone. The caller selects the code table and sets both
// values first.
void parm_defa(std::string_view name, std::string_view defaultText);

} // namespace kw::comm
