#pragma once
// The import definitions (imp, work area 41): one rule per kind of inbox
// file, saying whether it is moved into a folder of the installation or
// taken into a vendor table (replacing its rows, appended, or updated by
// key). The table arrives from head office (XXIMPORT.DBF), so a rule is
// followed only as far as it stays inside the vendor's own folder and
// tables (importfile checks that).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {
class WorkArea;
}

namespace kw::comm {

struct ImportRule {
    uint32_t recno = 0;              // of the rule in imp; 0 for a fixed-kind call
    int workArea = 0;                // imp_wan: above 0 a table, else a location code (its absolute value)
    std::string description;         // imp_desc, trimmed
    std::vector<std::string> fields; // imp_fields: empty for every field
    std::string format;              // imp_type, upper case: "" for a table file
    bool newRows = false;            // imp_newrec
    std::vector<std::string> keys;   // imp_key1 .. imp_key4, each only while the one before is set

    bool isMove() const { return workArea <= 0; }
    int location() const { return workArea < 0 ? -workArea : 0; }
};

// The rule for a file: the first row (record order, deleted rows skipped) of
// the first step that has one: (1) base name, extension and program switch;
// (2) a name with "*" whose prefix the base name begins with, and the
// extension, whatever the switch; (3) base name with an empty extension and
// the switch; (4) an empty name with the extension and the switch. Names and
// extensions compare without regard to case or trailing blanks.
std::optional<ImportRule> findImportRule(rt::WorkArea& imp, std::string_view base, std::string_view extension,
                                         int programSwitch);

// imp_flag on every rule, or on the one rule.
void setAllImportFlags(rt::WorkArea& imp, bool on);
void setImportFlag(rt::WorkArea& imp, uint32_t recno);

} // namespace kw::comm
