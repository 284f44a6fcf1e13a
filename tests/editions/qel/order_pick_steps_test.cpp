// The QEL steps after an existing order is picked and of the header
// protection, through ORD_GET2 and HDR_PROTCT: both answer without an error
// and leave the current order, its customer and the selected table alone.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/work_areas.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class QelOrderPickSteps : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
    }
};

TEST_F(QelOrderPickSteps, ThePickedOrderAndItsHeaderStayAsTheyAre)
{
    kw::core::xxopen(kw::core::kHeaderArea);
    kw::rt::WorkAreas& areas = kw::rt::workAreas();
    areas.select(kw::core::kHeaderArea);
    const uint32_t headers = areas.current().reccount();
    kw::core::setPublic("oxnumber", Value::character("ABC-10001"));
    kw::core::setPublic("nxname", Value::character("Harbor Sports"));
    kw::core::setPublic("o_notsent", Value::logical(true));
    const struct {
        const char* hook;
        std::vector<Value> args;
    } calls[] = {{"ORD_GET2", {}}, {"HDR_PROTCT", {Value::logical(true)}}, {"HDR_PROTCT", {Value::logical(false)}}};
    for (const auto& c : calls) {
        std::vector<Value> args = c.args;
        EXPECT_NO_THROW(qel::callHook(c.hook, args)) << c.hook;
        EXPECT_EQ(kw::core::globalText("oxnumber"), "ABC-10001") << c.hook;
        EXPECT_EQ(kw::core::globalText("nxname"), "Harbor Sports") << c.hook;
        EXPECT_TRUE(kw::core::globalFlag("o_notsent")) << c.hook;
        EXPECT_EQ(areas.selected(), kw::core::kHeaderArea) << c.hook;
        EXPECT_EQ(areas.current().reccount(), headers) << c.hook;
    }
}

} // namespace
} // namespace kw::test
