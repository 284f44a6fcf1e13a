/*
 * Builds the state that the working line tests start from and reads the tables back as short
 * strings. SetUp goes from the base setup through the scale and header rows to the doubles, makes
 * the header current and then empties `calls`, so a test sees only the calls it caused itself. A
 * test adds rows with item(), runs the routine it is about, and compares kinds(), savedLines() and
 * `calls` with literal lists. Both readers walk a table to its end and leave it there, so a test
 * that needs a certain row must call goTop() again.
 */
#pragma once
// The demo vendor set up, with two size scales (5 and 12 sizes), one open
// order made current, and doubles for the size-run totals and the order
// steps that the working line table calls by name; each double notes its
// name (and first argument) in `calls`.
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "core/vendor_setup/vendor_setup_fixture.h"
#include "runtime/table/work_areas.h"

#include <string>
#include <vector>

namespace kw::test {

class WorkingLinesTest : public VendorSetupTest {
protected:
    // Work area numbers, passed to area() and appendRow() to pick the table.
    static constexpr int kSizes = 6, kHeaders = 9, kLines = 11, kWorking = 12;

    void SetUp() override
    {
        VendorSetupTest::SetUp();
        kw::core::ven_setup();
        appendRow(kSizes, {{"z_id", text("S5")},
                           {"znums", num(5)},
                           {"znames", text("Tops")},
                           {"z1", text("XS")},
                           {"z2", text("S")},
                           {"z3", text("M")},
                           {"z4", text("L")},
                           {"z5", text("XL")}});
        std::vector<std::pair<std::string, kw::rt::Value>> twelve{
            {"z_id", text("S12")}, {"znums", num(12)}, {"znames", text("Shoes")}};
        // Labels are 5 to 16 for columns 1 to 12. A label therefore never equals its column
        // number, and mixing up the two shows in a test.
        for (int i = 1; i <= 12; ++i)
            twelve.emplace_back("z" + std::to_string(i), text(std::to_string(i + 4)));
        appendRow(kSizes, twelve);
        // The record number is kept because a test that restarts the program has to make the same
        // header current again.
        order = appendRow(
            kHeaders,
            {{"o_id", text(kOrder)}, {"oxnumber", text("DM1-10001")}, {"o_notsent", kw::rt::Value::logical(true)}});
        // doubled() is virtual and is called from SetUp, not from a constructor, so a derived
        // fixture's list takes effect.
        for (const std::string& name : doubled())
            double_(name);
        makeCurrent(order);
        // Must come last, or calls made while the order becomes current would be counted against
        // the test.
        calls.clear();
    }

    // The routines the test replaces by doubles.
    virtual std::vector<std::string> doubled() const
    {
        return {"ivcoltu",   "ivsubtu",  "itt_add9", "ivtottu",    "avrecords", "avitemt",
                "ivscanner", "ivuprice", "ivrowtp",  "ordertotal", "ordersave", "ivdiscount"};
    }

    void makeCurrent(uint32_t header)
    {
        // The header is handed over through the public orecno, since publicvals is passed only the
        // 9. It must be set before the call.
        kw::core::setPublic("orecno", num(header));
        kw::core::callProcedure("publicvals", {num(9)});
    }
    void double_(const std::string& name)
    {
        // The name is captured by copy because the lambda outlives this function. It also holds
        // the fixture pointer, so it may run only while the fixture exists.
        kw::core::addProcedure(name, [this, name](kw::rt::ProcedureCall& c) {
            std::string note = name;
            // The count is checked before the argument is read. Only a number is noted: a first
            // argument of 0 gives "ivscanner 0", while a text argument leaves the bare name.
            if (c.passed() > 0 && c.arg(0).isNumber())
                note += " " + std::to_string(static_cast<int>(c.arg(0).number()));
            calls.push_back(note);
            return kw::rt::Value::logical(true);
        });
    }

    // An item row: block keys, style and colour, then the size cells.
    uint32_t item(int area, const std::string& scale, int gender, const std::string& style,
                  const std::vector<std::string>& cells, const std::string& orderKey = kOrder)
    {
        // Any scale other than S5 is treated as the 12-size shoe block, so a third scale would
        // need its own branch here. The row kind is 2 and newitem is set, which lets a test see a
        // save clear it.
        std::vector<std::pair<std::string, kw::rt::Value>> v{{"o_id", text(orderKey)},
                                                             {"i_id", text("_I" + style)},
                                                             {"zord", text("2")},
                                                             {"g_id", text(scale == "S5" ? "GTOP" : "GSHO")},
                                                             {"gnames", text(scale == "S5" ? "Tops" : "Shoes")},
                                                             {"z_id", text(scale)},
                                                             {"znums", num(scale == "S5" ? 5 : 12)},
                                                             {"zsex", kw::rt::Value::numeric(gender, 1)},
                                                             {"scode", text(style)},
                                                             {"ccode", text("RED")},
                                                             {"x_id", text("_X" + style)},
                                                             {"newitem", kw::rt::Value::logical(true)}};
        // Cell 0 goes to nz1. Two cells fill nz1 and nz2, and the remaining size columns are not
        // given a value.
        for (size_t i = 0; i < cells.size(); ++i)
            v.emplace_back("nz" + std::to_string(i + 1), text(cells[i]));
        return appendRow(area, v);
    }

    // The rows of a table as "<zord> <scode>" in the order in force.
    std::vector<std::string> kinds(int wa, const std::string& field = "scode")
    {
        kw::rt::WorkArea& w = area(wa);
        std::vector<std::string> out;
        // The outer trim removes the joining blank when the field is empty, so a label row reads
        // "1" and an item row "2 TA1".
        for (w.goTop(); !w.eof(); w.skip(1))
            out.push_back(trim(trim(w.value("zord").text()) + " " + trim(w.value(field).text())));
        return out;
    }
    // The visible saved lines of an order, "<scode>:<nz1>".
    std::vector<std::string> savedLines(const std::string& orderKey = kOrder)
    {
        kw::rt::WorkArea& w = area(kLines);
        std::vector<std::string> out;
        // Fields are padded with blanks, so the key is trimmed before it is compared with the bare
        // order key.
        for (w.goTop(); !w.eof(); w.skip(1))
            if (trim(w.value("o_id").text()) == orderKey)
                out.push_back(trim(w.value("scode").text()) + ":" + trim(w.value("nz1").text()));
        return out;
    }
    static std::string trim(std::string s)
    {
        // A text of blanks only has no first non-blank, so its whole length is erased.
        s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
        // For an empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase is
        // still valid.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    static kw::rt::Value num(double v) { return kw::rt::Value::numeric(v, 0); }

    static constexpr const char* kOrder = "_DM100011";
    uint32_t order = 0;
    std::vector<std::string> calls;
};

} // namespace kw::test
