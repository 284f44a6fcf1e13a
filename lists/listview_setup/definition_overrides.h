#pragma once
// Values a list's definition takes for a while in place of those installed
// in lvi, without writing the shared table: Filter By shows its values in
// the built-in list "FILTERBYTAGGING" with the colour theme, header text and
// width of the list it filters. While an override lasts, the list's rows of
// lvi are read whatever their vendor and application key, as those of the
// vendor and key the override names, with the overridden values.
#include <string>
#include <vector>

namespace kw::lists {

struct DefinitionValue {
    std::string column; // "" for a list-level row
    std::string property;
    std::string value;
};

class DefinitionOverride {
public:
    DefinitionOverride(std::string list, std::string vendor, std::string application,
                       std::vector<DefinitionValue> values);
    ~DefinitionOverride();
    DefinitionOverride(const DefinitionOverride&) = delete;
    DefinitionOverride& operator=(const DefinitionOverride&) = delete;

private:
    int number_;
};

struct ActiveOverride {
    std::string list, vendor, application;
    std::vector<DefinitionValue> values;
};

// The newest override in force for the list, or nullptr.
const ActiveOverride* overrideFor(const std::string& list);

} // namespace kw::lists
