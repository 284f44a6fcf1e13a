#pragma once
// Filter By hands the distinct values of a column to the tagger (the form
// xxtagger, run by name) in tag mode and reads back which the user tagged.
#include <string>
#include <vector>

namespace kw::lists {

inline constexpr const char* kTaggerForm = "xxtagger";
inline constexpr const char* kFilterByTaggingList = "FILTERBYTAGGING";

struct FilterTaggerCall {
    std::string source; // the cursor of values
    std::string initialValue;
    std::string openText, interfaceText, closeText;
    std::string vendor, application;
};

// The tagger's result: "" when cancelled, else "OK<n>" and the tagged
// values as "<tag>value</tag>" runs. Not available until the tagger is.
std::string runFilterTagger(const FilterTaggerCall& call);

// The keys of the "<tag>" runs of a tagger result, in order.
std::vector<std::string> taggedKeys(const std::string& result);

} // namespace kw::lists
