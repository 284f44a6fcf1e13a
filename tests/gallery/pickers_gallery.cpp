// The calendar dialog, the date dialog around the month calendar, and the
// code-and-description and date pickers of the customer and order screens,
// over a list of payment terms, on Friday 6 March 2026; and the QEL order
// confirmation contact form with its two contact lists.
#include "classes/base_controls/lbl_base.h"
#include "classes/base_form/form_variants.h"
#include "classes/calendar/frm_xxxpd1xxx.h"
#include "classes/calendar/frmcalendar.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "classes/pickers/cnt_pick_date_day_variants.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/account_form/frm_minqel.h"
#include "editions/qel/catalog_filter/frm_xxcatqel.h"
#include "editions/qel/clone_form/frm_xxclnqel.h"
#include "editions/qel/contact_form/frm_conqel.h"
#include "editions/qel/customer_form/frm_btoqel.h"
#include "editions/qel/customization_form/frm_embqel.h"
#include "editions/qel/pricing_matrix/frm_cprqel.h"
#include "editions/qel/programs/pricing_matrix.h"
#include "gallery/gallery_program.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "support/screen_gallery.h"

#include <memory>
#include <string>

namespace kw::test {
namespace {

using kw::rt::Value;

// Gives pickers, calendars and a group of edition forms a program to run in, with a fixed date and
// made-up values. PickerProgram registers replacements for the list procedures and sets the public
// variables that the forms name; a screen makes one, adds what its form needs beyond that, and
// passes the form to shownForm. State travels through globals, work areas and the procedure
// registry and not through the forms' arguments alone, so it has to be complete before the form is
// created. The shared pointer keeps the program alive until the screen's last lambda resets it.
Value day(int y, int m, int d) { return Value::date(kw::rt::julianFromYmd(y, m, d)); }

// Fixes the clock at 6 March 2026 so that what the calendars show does not depend on the day of
// the run. The constructor then registers the two list procedures and fills the terms list, the
// order, customer and contact values and one holiday.
struct PickerProgram : GalleryProgram {
    PickerProgram()
        : GalleryProgram(GalleryStart{.deletedExact = false, .century = true, .clockMs = galleryClock(2026, 3, 6)})
    {
        kw::core::ProgramRuntime& p = runtime();
        // The list is made here; its definition is current once opened.
        p.registry.add("openarray", [](kw::rt::ProcedureCall& c) {
            // Two ids select the contact lists and any other id falls through to the payment
            // terms. The terms case gives arr "xxterms" and tail "tr", hence xx "m.xxtr", nv
            // "m.notr" and no "tr".
            const std::string id = c.arg(0).text();
            const char* arr = id == "_3HD0TKEMK" ? "xxhqconts" : id == "_3HD0YPHJX" ? "xxpreconts" : "xxterms";
            const char* tail = id == "_3HD0TKEMK" ? "hqc" : id == "_3HD0YPHJX" ? "prec" : "tr";
            kw::core::setGlobal("arr", Value::character(arr));
            // This and the next global hold the names of variables, not their values. The names
            // must match variables set elsewhere: xxtr and notr by this constructor, the hqc and
            // prec pairs by makearray.
            kw::core::setGlobal("xx", Value::character(std::string("m.xx") + tail));
            kw::core::setGlobal("nv", Value::character(std::string("m.no") + tail));
            kw::core::setGlobal("no", Value::character(tail));
            return Value::logical(true);
        });
        // The contact lists: a head-office contact and a previous one.
        p.registry.add("makearray", [](kw::rt::ProcedureCall& c) {
            // Unlike openarray this has two cases: an id other than the head-office one makes the
            // previous-contact list. The terms are not built here, as the constructor fills them
            // directly.
            const bool headOffice = c.arg(0).text() == "_3HD0TKEMK";
            // Seven entries, to match the seven columns dimensioned below and the bound of the
            // loop. The head-office row starts with "7" and the previous one with the name itself.
            const char* row[] = {
                headOffice ? "7" : "KIM", "", headOffice ? "ANN LEE" : "KIM", "BUYER", "555-0100", "", ""};
            const std::string name = headOffice ? "xxhqconts" : "xxpreconts";
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            // Public scope lets the array outlast this procedure call, and the array is
            // dimensioned before its elements are set.
            g.dimension(name, 1, 7, kw::rt::VarScope::Public);
            // The C++ row counts from 0 and the array from 1, so row[2], the contact's name, lands
            // in column 3.
            for (int col = 0; col < 7; ++col)
                g.setElement(name, 1, col + 1, Value::character(row[col]));
            // The row count goes under the name that openarray put into nv: 1 here for nohqc or
            // noprec, as 3 is for notr.
            g.setPublic(headOffice ? "nohqc" : "noprec", Value::numeric(1, 0));
            g.setPublic(headOffice ? "xxhqc" : "xxprec", Value::numeric(0, 0));
            return Value::logical(true);
        });
        kw::rt::Globals& g = p.globals;
        // The second column is the code and the third the description. The codes used further
        // down, N30 and COD, must occur here for a picker to have a row to find.
        const char* rows[][3] = {{"Net 30", "N30", "NET 30 DAYS"},
                                 {"Cash on delivery", "COD", "CASH ON DELIVERY"},
                                 {"Net 60", "N60", "NET 60 DAYS"}};
        g.dimension("xxterms", 3, 3, kw::rt::VarScope::Public);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                g.setElement("xxterms", r + 1, c + 1, Value::character(rows[r][c]));
        // Has to equal the number of rows dimensioned for xxterms.
        g.setPublic("notr", Value::numeric(3, 0));
        g.setPublic("xxtr", Value::numeric(0, 0));
        g.setPublic("oxterms", Value::character("N30"));
        g.setPublic("nxterms", Value::character("COD"));
        // 9 March 2026 is a Monday and 17 April 2026 a Friday, so the two date pickers have
        // different weekdays to show.
        g.setPublic("oxsdate", day(2026, 3, 9));
        g.setPublic("oxcdate", day(2026, 4, 17));
        // Built from day number 0 and not from a calendar day, which gives the visit picker a
        // different case from the two order dates.
        g.setPublic("nxvisit", Value::date(0));
        // Makes these names exist as public variables, so a form that refers to them by name finds
        // them even though no contact details are given.
        for (const char* n : {"oxcontitle", "oxconphone", "oxconfax", "orcontitle", "orconfax", "orconemail"})
            g.setPublic(n, Value::character(""));
        // The id and the name below agree with the head-office row that makearray builds, "7" and
        // ANN LEE; the id is numeric here and text there.
        g.setPublic("oxcont_id", Value::numeric(7, 0));
        g.setPublic("oxcontact", Value::character("ANN LEE"));
        g.setPublic("oxconemail", Value::character("ann@example.com"));
        // This contact differs from KIM, the one row of the previous-contact list, so the form
        // shows a person who is not in that list.
        g.setPublic("orcontact", Value::character("PAT MORGAN"));
        g.setPublic("orconphone", Value::character("555-0142"));
        g.setPublic("ornotprev", Value::logical(false));
        g.setPublic("oraddup", Value::logical(true));
        // The holiday, 17 March, falls in the month that the calendar screens open on.
        g.dimension("xxholidays", 1, 1, kw::rt::VarScope::Public);
        g.setElement("xxholidays", 1, 1, day(2026, 3, 17));
    }
};

// Holds the program of the screen on show. It is reset when that screen ends, so the next program
// is not built while the last one is still alive.
std::shared_ptr<PickerProgram> program;

} // namespace

KW_GALLERY_SCREEN(frmcalendar)
{
    return GalleryScreen{"frmcalendar",
                         [] {
                             // The date passed below is 7 March while the clock stands at 6 March,
                             // so the chosen day and today are two different cells of the
                             // calendar.
                             program = std::make_shared<PickerProgram>();
                             return shownForm(new kw::classes::frmcalendar,
                                              {Value::character("Pick Date"), day(2026, 3, 7), Value::logical(true),
                                               Value::logical(true), Value::numeric(1, 0)});
                         },
                         {"Chkday1", "Chkday37", "lblDate", "Combo1", "Combo2", "cmdPrevMonth", "cmdNextMonth",
                          "cmdPrevYear", "cmdNextYear", "cmdToday", "cmd_oc_ok1", "cmd_oc_cancel1", "Shape1",
                          "Shape19"},
                         QSize(304, 304),
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxpdtxxx)
{
    return GalleryScreen{"xxpdtxxx",
                         [] {
                             // Here the date passed is the clock's own, so the chosen day and
                             // today fall together.
                             program = std::make_shared<PickerProgram>();
                             return shownForm(new kw::classes::frm_xxxpd1xxx,
                                              {Value::character("As of Date"), day(2026, 3, 6), Value::logical(true)});
                         },
                         {"ole_Calendar", "Cmd_oc_ok1", "Cmd_oc_cancel1"},
                         QSize(300, 262),
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxconqel)
{
    return GalleryScreen{"xxconqel",
                         [] {
                             // The form gets no arguments; the contact values it needs are the ox
                             // and or variables that this constructor sets.
                             program = std::make_shared<PickerProgram>();
                             return shownForm(new kw::editions::qel::frm_conqel, {});
                         },
                         {"cntHqContacts", "cntPrevContacts", "txtOxCont_ID", "txtOrContact", "txtOrConEMail",
                          "chkOrNotPrev", "chkOrAddUp", "cmdSave", "cmdClear", "cmdCancel"},
                         {},
                         [] { program.reset(); }};
}

// The QEL catalog filter with a brand and a gender chosen; the edition
// program's Load, doubled, makes the scratch tables and the conditions.
KW_GALLERY_SCREEN(frm_xxCatQel)
{
    return GalleryScreen{"frm_xxCatQel",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             // Fetched after the program has been made, and before the form is
                             // created, since the entries added to its registry must be there when
                             // the form calls them.
                             kw::core::ProgramRuntime& r = kw::core::programRuntime();
                             for (const char* entry : {"Load", "Init", "Activate", "Refresh", "UnLoad"})
                                 r.registry.addToLibrary("xxpctQel", entry, [entry](kw::rt::ProcedureCall&) {
                                     // The conversion to std::string makes this a comparison of
                                     // text; two plain pointers would be compared by address.
                                     // Entries other than Load do nothing and answer true.
                                     if (std::string(entry) != "Load")
                                         return Value::logical(true);
                                     // A line holds the cursor name, the name of its code field
                                     // and the description of the row to add.
                                     const char* tables[][3] = {
                                         {"yytmpBrand", "cat_div", "Nike"},   {"yytmpGender", "cln_gend", "Men"},
                                         {"yytmpCatalog", "cat_code", ""},    {"yytmpDrop", "cln_drop", ""},
                                         {"yytmpGNames", "kwlgnames", ""},    {"yytmpSubCat", "kwlsubcat", ""}};
                                     for (const auto& t : tables) {
                                         // Declared inside the loop so that a row made for one
                                         // table does not carry over into the next.
                                         std::vector<std::vector<Value>> rows;
                                         // Tests the first character: a table with an empty
                                         // description gets no row, but its cursor is still made
                                         // with both fields, so code that opens it by name finds
                                         // it. The gender table gets the row "C1", "Men".
                                         if (*t[2])
                                             rows.push_back({Value::character("C1"), Value::character(t[2])});
                                         // The code field is 4 characters wide and the description
                                         // 20, so longer sample values would not fit. The area
                                         // number is 0 for these tables, where the customization
                                         // screen below asks for area 12.
                                         kw::rt::cursorFromRows(kw::rt::workAreas(), 0, t[0],
                                                                {{t[1], 'C', 4}, {"DESCRIPT", 'C', 20}}, rows);
                                     }
                                     // Set inside Load, so the flag appears together with the
                                     // tables and not before the form has asked for them.
                                     kw::core::setPublic("glFilterPicked", Value::logical(true));
                                     return Value::logical(true);
                                 });
                             return shownForm(new kw::editions::qel::frm_xxcatqel, {});
                         },
                         {"frm_xxCatQel", "cmdBrand", "lstBrand", "Cmd_ClearBrand", "cmdGender", "cmdCatalog",
                          "cmdDrop", "CmdGNames", "cmdSubCat", "Cmd_clearSubCat", "cmdTagFilter", "cmdClearAll",
                          "cmd_save", "cmd_open", "cmd_delete", "Cmd_oc_cancel1"},
                         QSize(760, 520),
                         [] { program.reset(); }};
}

// The QEL customization form for a line with a tape chosen; the edition
// programs, doubled, answer every enable key.
KW_GALLERY_SCREEN(frm_embqel)
{
    return GalleryScreen{"frm_embqel",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             kw::core::ProgramRuntime& r = kw::core::programRuntime();
                             // One row of six values, matched to the six fields by position, so a
                             // field added to the list needs a value in the same place. N30 and
                             // COD at the end are codes from the xxterms rows, the list that
                             // openarray names for ids other than the two contact ones.
                             kw::rt::cursorFromRows(
                                 kw::rt::workAreas(), 12, "itt",
                                 {{"EMB_TP1", 'N', 6}, {"EMB1_KB1", 'C', 30}, {"EMB1_KB2", 'C', 30},
                                  {"EMB1_KB3", 'C', 30}, {"EMB_PC1", 'C', 4}, {"EMB_CD1", 'C', 4}},
                                 {{Value::numeric(4711, 0), Value::character("Go Team"), Value::character("No. 42"),
                                   Value::character(""), Value::character("N30"), Value::character("COD")}});
                             // These three are entries of the xxEsvQel library, while xxEsrQel
                             // below is a procedure of its own and so goes in through add. Both
                             // kinds answer true whatever they are asked.
                             for (const char* entry : {"FormInit", "ChooseTape", "FormSave"})
                                 r.registry.addToLibrary("xxEsvQel", entry,
                                                         [](kw::rt::ProcedureCall&) { return Value::logical(true); });
                             r.registry.add("xxEsrQel", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
                             // Set before the form is created, so that the form finds the order
                             // marked as not yet sent from the start.
                             kw::core::setPublic("o_notsent", Value::logical(true));
                             return shownForm(new kw::editions::qel::frm_embqel, {Value::numeric(1, 0)});
                         },
                         {"frm_embqel", "TxtTapeNumber", "CmdAll", "CmdNew", "cmdCustomer", "cmdPrevTapes",
                          "txtKeyboard1", "txtKeyboard2", "txtKeyboard3", "cnt_Placement", "cnt_ColorDir", "txtWidth",
                          "txtHeight", "txtWidthMM", "txtHeightMM", "img_ShowBmp", "Cmd_Save", "Cmd_Refresh",
                          "Cmd_Cancel"},
                         {},
                         [] { program.reset(); }};
}

// The QEL pricing matrix of an order with three styles.
KW_GALLERY_SCREEN(frm_xxcprqel)
{
    return GalleryScreen{"frm_xxcprqel",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             // The area is opened before at() reaches for it, and its lines are
                             // added before the matrix is worked out.
                             kw::core::xxopen(kw::core::kWorkingLinesArea);
                             kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
                             // The three lines share the zord value "2" and differ in x_id, so
                             // they remain separate lines of one kind.
                             for (const char* line : {"_X0001", "_X0002", "_X0003"}) {
                                 itt.appendBlank();
                                 itt.replace("zord", Value::character("2"));
                                 itt.replace("x_id", Value::character(line));
                             }
                             // Finishes the appended lines before pricingMatrix() runs on the next
                             // line.
                             itt.flush();
                             // The inner call works out the matrix and its result is handed on to
                             // make the cursor. A returned value would be dropped here; what
                             // counts is that this has run before the form with its grid is
                             // created.
                             kw::editions::qel::pricingMatrixCursor(kw::editions::qel::pricingMatrix());
                             return shownForm(new kw::editions::qel::frm_cprqel, {});
                         },
                         {"frm_xxcprqel", "grdMatrix", "cmdClose"},
                         QSize(520, 320),
                         [] { program.reset(); }};
}

// The QEL customer and account forms over a few customer values.
void customerValues()
{
    // Runs before the assignments below so that the sample values stand over whatever it puts into
    // the customer variables. A program must exist by now, which is why the screens call this
    // function after make_shared.
    kw::core::public123(kw::core::kCustomerArea, 1, false);
    // These are stored as text, the digits included: nsactive becomes the character "1" and not a
    // number or a logical. Numeric values are set apart, after the loop.
    const std::pair<const char*, const char*> values[] = {
        {"nxsoldto", "10042"},       {"nxname", "ALPHA SPORTS"}, {"nxstreet1", "12 HARBOUR ROAD"},
        {"nxcity", "PORTLAND"},      {"nxstate", "OR"},          {"nxzipcode", "97201"},
        {"nxshipto", "001"},         {"nsname", "ALPHA SPORTS"}, {"nsstreet1", "400 DOCK STREET"},
        {"nscity", "PORTLAND"},      {"nsstate", "OR"},          {"nxrepcont", "JO PARK"},
        {"nxrepphone", "555-0142"},  {"nscurrcode", "USD"},      {"nspaymentt", "NET 30"},
        {"nsatypcode", "RT"},        {"nsatypdesc", "Retail"},   {"nsfreightm", "4"},
        {"nsactive", "1"},           {"nsshipcomp", "0"},        {"nsdirectsh", "1"},
        {"nsraflag", "0"},           {"odname", "DOCK WAREHOUSE"}};
    for (const auto& [name, v] : values)
        kw::core::setPublic(name, Value::character(v));
    // The credit limit and the purchase order flag are numbers, so they cannot go through the loop
    // above, which makes character values.
    kw::core::setPublic("nscredlimit", Value::numeric(25000, 0));
    kw::core::setPublic("nspomust", Value::numeric(1, 0));
}

KW_GALLERY_SCREEN(xxbtoqel)
{
    return GalleryScreen{"xxbtoqel",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             customerValues();
                             // The second argument is a default-made Value, which keeps its place
                             // in the list without giving it content.
                             return shownForm(new kw::editions::qel::frm_btoqel, {Value::numeric(2, 0), Value()});
                         },
                         {"xxbtoqel", "txtnxSoldTo", "txtnxName", "txtnsName2", "txtRepDba", "Cmd_src_save1",
                          "Cmd_src_refresh1", "Cmd_src_cancel1"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxminqel)
{
    return GalleryScreen{"xxminqel",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             // Called between making the program and creating the form: the values
                             // need the program's globals, and the form needs the values.
                             customerValues();
                             return shownForm(new kw::editions::qel::frm_minqel, {});
                         },
                         {"xxminqel", "txtNsCredlimit", "txtPoRequired", "txtAccountType", "txtDivCustFreight",
                          "chk_Active", "chk_ra", "Cmd_src_save1"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxclnqel)
{
    return GalleryScreen{"xxclnqel",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             // The same customer as in the two forms above; its nxname and nsname
                             // are equal, while the two street lines differ.
                             customerValues();
                             return shownForm(new kw::editions::qel::frm_xxclnqel, {});
                         },
                         {"xxclnqel", "chkCosn", "chkSameDropShip", "Cmd_oc_ok1", "Cmd_oc_cancel1"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xx_pickers)
{
    return GalleryScreen{"xx_pickers",
                         [] {
                             program = std::make_shared<PickerProgram>();
                             // Put together by hand from a general form class, since this screen
                             // shows the pickers themselves and not a form of the program.
                             auto* f = new kw::classes::frm_inside_screen;
                             f->setObjectName("xx_pickers");
                             f->setCaption("Code and date pickers");
                             f->setModal(false);
                             // The same 560 by 220 as the size given to the gallery at the end;
                             // the rows below are placed to fit it.
                             f->resize(560, 220);
                             // Top of the next row, moved on by the lambda below, which captures
                             // it by reference. The five rows start at 16, 56, 96, 136 and 176,
                             // and the last picker ends at 202 of 220; a sixth would end at 242
                             // and need a taller form.
                             int y = 16;
                             auto row = [&](const char* caption, QWidget* picker) {
                                 auto* l = new kw::classes::lbl_base(f);
                                 l->setCaption(caption);
                                 // The offset of 4 centres the 18-pixel label on the 26-pixel
                                 // picker, both with their middle at y + 13. The label ends at
                                 // 126, just before the picker's left edge at 130.
                                 l->setGeometry(16, y + 4, 110, 18);
                                 picker->setGeometry(130, y, 410, 26);
                                 y += 40;
                             };
                             auto* terms = new kw::classes::cnt_pick_code_desc_ord(f);
                             terms->setObjectName("cntOrderTerms");
                             // Names the variable and does not pass its value. oxterms holds N30,
                             // whose row in xxterms has the description NET 30 DAYS.
                             terms->setCodeSource("m.oxterms");
                             row("Order terms", terms);
                             // The customer variant of the same picker, with a customer variable
                             // as its source: nxterms holds COD, the second row of the list.
                             auto* cstTerms = new kw::classes::cnt_pick_code_desc_cst(f);
                             cstTerms->setObjectName("cntCustomerTerms");
                             cstTerms->setCodeSource("m.nxterms");
                             row("Customer terms", cstTerms);
                             auto* start = new kw::classes::cnt_pick_date_day_ord(f);
                             start->setObjectName("cntStartDate");
                             // The source is again a variable name; oxsdate holds Monday 9 March
                             // 2026.
                             start->setDateSource("m.oxsdate");
                             row("Start date", start);
                             auto* cancel = new kw::classes::cnt_pick_date_day_ord(f);
                             cancel->setObjectName("cntCancelDate");
                             cancel->setDateSource("m.oxcdate");
                             row("Cancel date", cancel);
                             // A customer picker over nxvisit, the variable made from day number
                             // 0, beside the two order pickers that have real dates.
                             auto* visit = new kw::classes::cnt_pick_date_day_cst(f);
                             visit->setObjectName("cntNextVisit");
                             visit->setDateSource("m.nxvisit");
                             row("Next visit", visit);
                             // Shown after the five pickers have their sources and places; the
                             // form takes no arguments because the variables carry the values.
                             return shownForm(f, {});
                         },
                         {"cntOrderTerms", "txt_code", "txt_description", "Cmd_Lookup", "cntStartDate", "txt_date",
                          "txt_day", "cmd_PickDate", "cntNextVisit"},
                         QSize(560, 220),
                         [] { program.reset(); }};
}

} // namespace kw::test
