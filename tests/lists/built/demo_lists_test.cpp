// The definitions the demo installation ships build on it, and the core's
// routines get their lists through them: the languages offered and the
// export file extensions.
#include "core/messages/language_services.h"
#include "lists/built/list_build.h"
#include "lists/built/system_lists.h"
#include "lists/built/vendor_lists.h"
#include "support/lists_fixture.h"

namespace kw::test {
namespace {

// Builds each definition twice, without and with the blank first row, and checks that its array
// and pointer variables exist. A definition that fails is noted with its id and the loop goes on,
// so one run names all that do not build.
TEST_F(ListsTest, EveryDemoDefinitionBuilds)
{
    std::vector<std::string> ids;
    kw::rt::WorkArea& w = area(kw::core::kArrayArea);
    // The ids are gathered before anything is built, so the walk does not depend on where
    // makearray leaves the dictionary. An id may have several rows and is taken once.
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        std::string id = w.value("a_id").text();
        id.erase(id.find_last_not_of(' ') + 1);
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    ASSERT_FALSE(ids.empty());
    kw::core::setPublic("gcv_id", text("QEL")); // the language list offers the vendor's languages
    kw::core::setPublic("n_id", text(""));      // the head-office contacts are the current customer's
    for (const std::string& id : ids) {
        for (bool blankRow : {false, true}) {
            try {
                const kw::lists::ListDefinition d = kw::lists::makearray(id, blankRow);
                EXPECT_TRUE(globals().exists(d.name)) << id;
                EXPECT_TRUE(globals().exists(d.pointer)) << id;
            } catch (const kw::rt::RuntimeError& e) {
                ADD_FAILURE() << id << ": " << e.what();
            }
        }
    }
}

TEST_F(ListsTest, VendorNamesItsStandardLists)
{
    for (const char* field : {"varr_p08", "varr_a09", "varr_out"}) {
        EXPECT_FALSE(kw::lists::vendorListId(field).empty()) << field;
        const kw::lists::ListDefinition d = kw::lists::makeVendorList(field);
        // The std::string makes this a comparison of the text; two plain pointers would compare
        // addresses.
        EXPECT_EQ(d.name, field == std::string("varr_p08") ? "xxclients" : "xxorders") << field;
    }
    // No orders are entered in this test, and an array list without rows still has one line.
    EXPECT_EQ(column("xxorders").size(), 1u);
    const kw::lists::ListDefinition customers = kw::lists::makeVendorList("varr_p08");
    EXPECT_EQ(global(customers.count), 3);
    EXPECT_EQ(column("xxclients"), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // This list has a cursor beside its array, in the area numbered 1000 above its table's.
    EXPECT_EQ(areas().areaOf("xxclients"), 1000 + kw::core::kCustomerArea);
}

TEST_F(ListsTest, LanguagesAndExportExtensionsComeFromTheirLists)
{
    // The empty entry comes first, then the one language code.
    EXPECT_EQ(kw::core::languageServices().languageList(), (std::vector<std::string>{"", "FR"}));
    // The variable the language list depends on must not be left behind by the call.
    EXPECT_FALSE(globals().exists("gcv_id"));
    const std::vector<std::string> extensions = kw::lists::exportExtensions();
    // The extensions are texts, so leading zeros count and the order is that of strings.
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), "009"), extensions.end());
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), "343"), extensions.end());
    EXPECT_TRUE(std::is_sorted(extensions.begin(), extensions.end()));
}

} // namespace
} // namespace kw::test
