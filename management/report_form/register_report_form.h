#pragma once
// The report grid form by name.
namespace kw::rt {
class FormRunner;
}

namespace kw::management {

void registerReportForm(rt::FormRunner& forms);

} // namespace kw::management
