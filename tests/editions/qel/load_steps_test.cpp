// The two working-line steps the edition has nothing to add to run through
// their hooks and leave the demo's working lines as they are.
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class QelLoadSteps : public DemoRuntimeTest {};

TEST_F(QelLoadSteps, TheyRunAndChangeNothing)
{
    kw::core::xxopen(kw::core::kWorkingLinesArea);
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
    itt.appendBlank();
    itt.replace("zord", Value::character("2"));
    itt.replace("scode", Value::character("PLO100"));
    const uint32_t rows = itt.reccount();
    for (const char* hook : {"ITT_SCODE", "ITT_FROST"}) {
        EXPECT_NO_THROW(qel::callHook(hook)) << hook;
        EXPECT_EQ(itt.reccount(), rows) << hook;
        itt.go(rows);
        EXPECT_EQ(itt.value("scode").text().substr(0, 6), "PLO100") << hook;
    }
}

} // namespace
} // namespace kw::test
