#pragma once
// A fault in a definition row - a table that is missing, an expression that
// does not parse or evaluate, a work area the dictionary does not know -
// is a run-time error naming the list and the field it comes from; a build
// that fails leaves the caller's work area and record where they were.
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

#include <exception>
#include <string>
#include <string_view>

namespace kw::lists {

inline constexpr const char* kDefinitionErrorLead = "Pick list ";

[[noreturn]] inline void definitionError(std::string_view id, std::string_view field, int number,
                                         const std::string& message)
{
    throw rt::RuntimeError(number,
                           kDefinitionErrorLead + std::string(id) + ", field " + std::string(field) + ": " + message);
}

// Runs f; an error it raises is told again as a fault of that field (once:
// an error already naming a list goes on as it is).
template <typename F>
auto inDefinitionField(std::string_view id, std::string_view field, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const rt::RuntimeError& e) {
        if (std::string_view(e.what()).starts_with(kDefinitionErrorLead))
            throw;
        rt::RuntimeError again(
            e.number(), kDefinitionErrorLead + std::string(id) + ", field " + std::string(field) + ": " + e.what(),
            e.context());
        throw again;
    }
}

// Remembers the selected work area and its record; puts both back only when
// the scope is left by an error.
class SelectionOnFailure {
public:
    explicit SelectionOnFailure(rt::WorkAreas& areas) : areas_(areas), area_(areas.selected())
    {
        if (const rt::WorkArea* w = areas.find(area_); w && !w->eof())
            record_ = w->recno();
    }
    ~SelectionOnFailure()
    {
        if (std::uncaught_exceptions() <= exceptions_)
            return;
        try {
            areas_.select(area_);
            if (rt::WorkArea* w = areas_.find(area_); w && record_ >= 1 && record_ <= w->reccount())
                w->go(record_);
        } catch (...) {
            // The error that is on its way matters more than the way back.
        }
    }
    SelectionOnFailure(const SelectionOnFailure&) = delete;
    SelectionOnFailure& operator=(const SelectionOnFailure&) = delete;

private:
    rt::WorkAreas& areas_;
    int area_;
    uint32_t record_ = 0;
    int exceptions_ = std::uncaught_exceptions();
};

} // namespace kw::lists
