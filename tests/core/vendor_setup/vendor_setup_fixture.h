#pragma once
// The demo installation with the program's set-up of a pass done (vendor
// folder, global defaults, contact tables), ready for the vendor set-up;
// and a test edition whose hooks record that they ran.
#include "core/startup/comm_routines.h"
#include "core/tables/work_area_numbers.h"
#include "support/demo_program.h"
#include "support/error_of.h"

#include <string>
#include <vector>

namespace kw::test {

class VendorSetupTest : public DemoProgramTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::kwlsetup();
    }

    // Hooks of the QEL library that note their names in `ran`; listed, the
    // edition's hook list names them too.
    void provideHooks(const std::vector<std::string>& names, bool listed = true)
    {
        for (const std::string& name : names) {
            kw::core::programRuntime().registry.addToLibrary("xx_QEL", name, [this, name](kw::rt::ProcedureCall&) {
                ran.push_back(name);
                return kw::rt::Value::logical(true);
            });
            if (listed)
                appendRow(kw::core::kVendorLibraryArea, {{"vl_name", text(name)}});
        }
    }

    // What the status line showed from its `first` text on.
    std::vector<std::string> statusesSince(size_t first) const
    {
        const auto& all = ui_->statusHistory();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
    }

    std::vector<std::string> ran;
};

} // namespace kw::test
