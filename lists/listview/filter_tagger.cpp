/*
 * Runs the tagger form by name with twelve positional arguments and takes apart the tagged text it
 * answers. The two steps share no state: the text returned by the first is the input of the
 * second.
 */
#include "lists/listview/filter_tagger.h"

#include "core/startup/startup_runtime.h"

namespace kw::lists {

using rt::Value;

std::string runFilterTagger(const FilterTaggerCall& c)
{
    rt::DoFormOptions o;
    // The tagger's arguments in their order: list, data, initial column and
    // value, the three command texts, caption, vendor, application, root,
    // pick mode (off: the values are tagged).
    o.args = {Value::character(kFilterByTaggingList),
              Value::character(c.source),
              Value::character("FILTFIELD"),
              Value::character(c.initialValue),
              Value::character(c.openText),
              Value::character(c.interfaceText),
              Value::character(c.closeText),
              Value::character("Filter By..."),
              Value::character(c.vendor),
              Value::character(c.application),
              Value::character(""),
              Value::logical(false)};
    const Value result = core::programRuntime().forms.doForm(kTaggerForm, std::move(o));
    // A result of another type, such as a logical, becomes an empty string and so reads as a
    // cancelled form.
    return result.isCharacter() ? result.text() : std::string();
}

std::vector<std::string> taggedKeys(const std::string& result)
{
    std::vector<std::string> keys;
    static const std::string open = "<tag>";
    static const std::string close = "</tag>";
    // Text before the first open mark, such as the OK2 of a result with two values, is skipped.
    for (size_t at = result.find(open); at != std::string::npos; at = result.find(open, at)) {
        const size_t end = result.find(close, at + open.size());
        // An open mark without its close mark ends the reading; the keys found before it are kept.
        if (end == std::string::npos)
            break;
        keys.push_back(result.substr(at + open.size(), end - at - open.size()));
        at = end + close.size();
    }
    return keys;
}

} // namespace kw::lists
