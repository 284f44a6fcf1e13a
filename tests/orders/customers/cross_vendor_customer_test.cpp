// The active customer's cross-vendor identity and contact link: found, or
// added once with the name the vendor's addresses give.
#include "core/keys/key_counter.h"
#include "core/vendor_setup/vendor_setup_fixture.h"
#include "orders/customers/cross_vendor_customer.h"
#include "runtime/store/memory_file.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class CrossVendorCustomer : public VendorSetupTest {
protected:
    void SetUp() override
    {
        VendorSetupTest::SetUp();
        // Fixes the last key used, so the first customer added gets _00042 and the tests can name
        // the keys they expect.
        kw::rt::saveMemoryFile(kw::core::kKeyCounterFile, {{"xxb36", text("_00041")}});
    }
    void activeCustomer(const char* key, const char* name, const char* shipName, const char* street,
                        const char* shipStreet)
    {
        // The identity is looked up by an_id; the name and street values are what a new row is
        // filled from.
        kw::core::setPublic("an_id", text(key));
        kw::core::setPublic("nxname", text(name));
        kw::core::setPublic("nsname", text(shipName));
        kw::core::setPublic("nxstreet1", text(street));
        kw::core::setPublic("nsstreet1", text(shipStreet));
    }
    // Whether the vendor keeps ship-to addresses decides which name goes into a new row.
    void shipTo(bool kept)
    {
        kw::rt::WorkArea& ven = area(kw::core::kVendorArea);
        ven.replace("vnshipto", Value::logical(kept));
        ven.flush();
    }
    // Gives an empty text for a missing row, so the comparison fails with a message instead of
    // reading past the end.
    static std::string at(const std::vector<std::string>& rows, size_t i) { return i < rows.size() ? rows[i] : ""; }
};

// With ship-to addresses kept, a filled one gives Ship Name and Ship Street, while an empty one
// falls back to Sold Name and Sold Street. The keys run on from the counter, one for each
// customer: _00042, _00043, _00044.
TEST_F(CrossVendorCustomer, AddedOnceWithTheNameOfTheVendorsAddresses)
{
    const struct {
        const char* name;
        bool shipToKept;
        const char* shipName;
        const char* shipStreet;
        const char* row; // u_id|vn_id|n_id|nxname|nsname
    } cases[] = {
        {"no ship-to addresses", false, "Ship Name", "Ship Street", "_00042|QEL|_DM100001|Sold Name|"},
        {"the ship-to address", true, "Ship Name", "Ship Street", "_00043|QEL|_DM100002|Ship Name|Ship Street"},
        {"an empty ship-to address", true, "", "", "_00044|QEL|_DM100003|Sold Name|Sold Street"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shipTo(c.shipToKept);
        // A new customer key for each case, because a customer already present would be found and
        // not added.
        const std::string key = "_DM10000" + std::to_string(++n);
        activeCustomer(key.c_str(), "Sold Name", c.shipName, "Sold Street", c.shipStreet);
        kw::core::callProcedure("findunique");
        kw::orders::findunique(); // a second time adds nothing
        EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kContactLinksArea);
        // All tables are closed before their files are read from disk.
        kw::rt::workAreas().closeAll();
        const std::vector<std::string> unique = rowsOf(native("contact/XXUNION.dbf"));
        // One row for each case so far; a row added by the second call would make it one too many,
        // here or among the links.
        EXPECT_EQ(unique.size(), static_cast<size_t>(n));
        EXPECT_EQ(at(unique, static_cast<size_t>(n - 1)), c.row);
        EXPECT_EQ(rowsOf(native("contact/xxunicon.dbf")).size(), static_cast<size_t>(n));
        EXPECT_EQ(kw::core::globalText("u_id").substr(0, 6), std::string(c.row).substr(0, 6));
        area(kw::core::kVendorArea);
    }
}

TEST_F(CrossVendorCustomer, TheContactLinkIsLoadedIntoTheValues)
{
    // The same customer key exists under two vendors, so a search by n_id alone could not tell the
    // rows apart; vn_id has to match as well.
    appendRow(kw::core::kUniqueCustomersArea,
              {{"u_id", text("_00007")}, {"vn_id", text("QEL")}, {"n_id", text("_DM100009")}});
    appendRow(kw::core::kUniqueCustomersArea,
              {{"u_id", text("_00008")}, {"vn_id", text("QEB")}, {"n_id", text("_DM100009")}});
    appendRow(kw::core::kContactLinksArea, {{"u_id", text("_00007")}, {"ncregard", text("Spring line")}});
    activeCustomer("_DM100009", "Sold Name", "", "", "");
    // Left by the customer before; the loaded link has to replace it.
    kw::core::setPublic("ncregard", text("another customer's"));
    kw::orders::findunique();
    EXPECT_EQ(kw::core::globalText("u_id").substr(0, 6), "_00007") << "this vendor's row";
    EXPECT_EQ(kw::core::globalText("ncregard").substr(0, 11), "Spring line");
    EXPECT_EQ(area(kw::core::kUniqueCustomersArea).reccount(), 2u);
    EXPECT_EQ(area(kw::core::kContactLinksArea).reccount(), 1u);
    // The counter still stands at its starting value, since a customer that is found needs no new
    // key.
    EXPECT_EQ(kw::core::xxb36lst(), "_00041") << "no key was taken";
}

} // namespace
} // namespace kw::test
