/*
 * Checks and saves the order header, stores or clears its drop-ship address, handles the contact
 * values and adds a product list's items to the order as lines. The screens call xxHsvQel with a
 * word for the step and possibly their form, while the values themselves are globals shared by all
 * of them. An INIT word notes those values on the form and the matching CANCEL puts them back, so
 * INIT must have run on the same form object, before any edit. storeDropShip, clearDropShip and
 * saveList work in shared table areas and select the caller's area again before returning.
 */
#include "editions/qel/header_save/header_save.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/built_lists.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error_helpers.h"

#include <array>
#include <cstdlib>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kHeaderForm = "xxhdrqel";
constexpr const char* kDropShipForm = "xxdrpqel";
constexpr const char* kContactForm = "xxconqel";
constexpr const char* kHeadOfficeContacts = "_3HD0TKEMK";
constexpr const char* kPreviousContacts = "_3HD0YPHJX";
constexpr const char* kIncompleteHeader = "_QEL0HDINC";

// One list serves noting, restoring, clearing and the test for an empty address, so a name added
// here joins all four. The size must match the entries: a larger one would leave null names at the
// end.
constexpr std::array<const char*, 14> kDropShipValues = {
    "odname",    "odstreet1", "odstreet2", "odstreet3", "odcity",  "odstate",   "odzipcode",
    "odcountry", "odcontact", "odphone",   "odfax",     "odemail", "odnotprev", "odaddship",
};
constexpr std::array<const char*, 13> kContactValues = {
    "oxcont_id",  "oxcontact",  "oxcontitle", "oxconphone", "oxconfax",  "oxconemail", "orcontact",
    "orcontitle", "orconphone", "orconfax",   "orconemail", "ornotprev", "oraddup",
};
// The override part of kContactValues. CONT_CLEAR empties just these, so the head office contact
// survives and contactText falls back to it.
constexpr std::array<const char*, 7> kOverrideContact = {"orcontact",  "orcontitle", "orconphone", "orconfax",
                                                         "orconemail", "ornotprev",  "oraddup"};

// A false flag and a zero number count as blank too. A kind not tested here counts as filled.
bool blank(const Value& v)
{
    if (v.isCharacter())
        return core::trimmed(v.text()).empty();
    if (v.isDate())
        return v.julianDay() == 0;
    if (v.isNumber())
        return v.number() == 0;
    if (v.isLogical())
        return !v.logical();
    return false;
}

// The same kind of value, emptied.
Value emptied(const Value& v)
{
    // The blanks keep the text's length: a name held in 30 characters becomes 30 spaces, not an
    // empty string.
    if (v.isCharacter())
        return Value::character(std::string(v.text().size(), ' '));
    if (v.isDate())
        return Value::date(0);
    if (v.isNumber())
        return Value::numeric(0, 0);
    return Value::logical(false);
}

rt::Form* formNamed(const char* name) { return qobject_cast<rt::Form*>(rt::toQObject(core::globalValue(name))); }

// The passed form wins. The cast gives null for anything that is not a form, and then the form
// held in the named global is used, which may be null as well.
rt::Form* formOf(const Value& passed, const char* name)
{
    if (auto* f = qobject_cast<rt::Form*>(rt::toQObject(passed)))
        return f;
    return formNamed(name);
}

// Null is accepted, so a step can finish when no form is open.
void release(rt::Form* form)
{
    if (form)
        form->Release();
}

void refresh(rt::Form* form)
{
    if (form)
        form->Refresh();
}

// The values on opening, kept on the form as orig_<name>.
template <size_t N>
void note(rt::Form* form, const std::array<const char*, N>& names)
{
    if (!form)
        return;
    // The values are kept as dynamic properties of the form, so they vanish with it and two open
    // forms do not mix theirs.
    for (const char* n : names)
        form->setProperty((std::string("orig_") + n).c_str(), rt::wrapValue(core::globalValue(n)));
}

// Must run before the form is released, because the noted values live on it. A name that was never
// noted has no valid property, and its global is left unchanged.
template <size_t N>
void restore(rt::Form* form, const std::array<const char*, N>& names)
{
    if (!form)
        return;
    for (const char* n : names) {
        const QVariant v = form->property((std::string("orig_") + n).c_str());
        if (v.isValid())
            core::setGlobal(n, rt::fromVariant(v));
    }
}

// An order exists in the table only when it is not flagged new and has a record number above 0.
// Saving and reloading depend on this, as a new order has no row yet.
bool existingOrder()
{
    const Value at = core::globalValue("orecno");
    return !core::globalFlag("new") && at.isNumber() && at.number() > 0;
}

// The order's drop-ship row, or 0.
uint32_t dropShipRow(rt::WorkArea& drp, const std::string& key)
{
    // A missing O_ID field or an empty order number gives 0, so an order without a number cannot
    // match a row whose O_ID is blank.
    const int field = drp.table().fieldIndex("O_ID");
    if (field < 0 || key.empty())
        return 0;
    // On a match the area is left standing on that row; without one it is left at the end.
    for (drp.goTop(); !drp.eof(); drp.skip(1))
        if (core::trimmed(drp.value(field).text()) == key)
            return drp.recno();
    return 0;
}

bool headerSave(rt::Form* form)
{
    // The check comes before anything is written or closed, so a refused save leaves the form open
    // with its values.
    const std::vector<std::string> problems = headerProblems();
    if (!problems.empty()) {
        std::string list;
        for (const std::string& p : problems)
            list += "\r\n" + p;
        rt::Globals& g = core::programRuntime().globals;
        // gcmissing is private to this frame, so the guard must live until messbox returns for the
        // message to be able to read it.
        rt::FrameGuard frame(g, "XXHSVQEL");
        g.setPrivate("gcmissing", Value::character(list));
        core::messbox(kIncompleteHeader);
        return false;
    }
    // A new order is not written here; its header values stay in the globals. The form is released
    // in both cases.
    if (existingOrder())
        runByName("ordersave");
    release(form);
    return true;
}

void reloadOrder()
{
    if (!existingOrder())
        return;
    // Reading the row again replaces unsaved edits with the stored values. A new order has nothing
    // to read, so its values stay as edited.
    std::vector<Value> order = {Value::numeric(core::kHeaderArea, 0)};
    runByName("publicvals", order);
}

} // namespace

std::vector<std::string> headerProblems()
{
    std::vector<std::string> out;
    if (blank(core::globalValue("oxordtyp")))
        out.push_back("an order type");
    const Value start = core::globalValue("oxsdate");
    const Value cancel = core::globalValue("oxcdate");
    // With no start date the cancel date is not judged, so one gap does not produce two
    // complaints. A cancel date is optional, and one equal to the start passes: start 10 May with
    // cancel 10 May is accepted, cancel 9 May is not.
    if (blank(start))
        out.push_back("a start date");
    else if (cancel.isDate() && cancel.julianDay() != 0 && start.isDate() && cancel.julianDay() < start.julianDay())
        out.push_back("a cancel date on or after the start date");
    return out;
}

void storeDropShip()
{
    const std::string key = core::trimmed(core::globalText("o_id"));
    // The flags odnotprev and odaddship are in the list as well, so a ticked flag alone makes the
    // address count as filled.
    bool any = false;
    for (const char* n : kDropShipValues)
        any = any || !blank(core::globalValue(n));
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::xxopen(core::kDropShipArea);
    // Opening may fail, so the area is tested before use, and the caller's selection is restored
    // on this early way out too.
    if (key.empty() || !areas.used(core::kDropShipArea)) {
        areas.select(selected);
        return;
    }
    rt::WorkArea& drp = areas.at(core::kDropShipArea);
    uint32_t row = dropShipRow(drp, key);
    // An empty address creates no row. If the order already has one, the code goes on and writes
    // the blanks over it, so a removed address does not linger.
    if (!row && !any) {
        areas.select(selected);
        return;
    }
    if (!row)
        row = drp.appendBlank();
    drp.go(row);
    // gather_mvm is told only who calls it, not which table or row, so both the record and the
    // selected area have to be set first.
    areas.select(core::kDropShipArea);
    std::vector<Value> by = {Value::character("XXHSVQEL")};
    runByName("gather_mvm", by);
    areas.select(selected);
}

void clearDropShip()
{
    const std::string key = core::trimmed(core::globalText("o_id"));
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::xxopen(core::kDropShipArea);
    if (areas.used(core::kDropShipArea)) {
        rt::WorkArea& drp = areas.at(core::kDropShipArea);
        // An order without a drop-ship row just has its values emptied. The deletion is written at
        // once by the flush, not held back until the header is saved.
        if (const uint32_t row = dropShipRow(drp, key)) {
            drp.go(row);
            drp.setDeleted(true);
            drp.flush();
        }
    }
    areas.select(selected);
    // This happens even if the table could not be opened, so the screen values are cleared in any
    // case.
    for (const char* n : kDropShipValues)
        core::setGlobal(n, emptied(core::globalValue(n)));
}

bool getAddVals(std::string_view kind)
{
    const std::string k = core::upperTrimmed(kind);
    const bool headOffice = k == "HQCONTACTS";
    // An unknown kind is refused before a list is read; like a missing current row, it gives false
    // with no global changed.
    if (!headOffice && k != "PRECONTACTS")
        return false;
    const BuiltList list = builtList(headOffice ? kHeadOfficeContacts : kPreviousContacts);
    const int row = currentRow(list);
    if (row < 1)
        return false;
    // Columns: 1 code, 3 name, 4 title, 5 phone, 6 fax, 7 e-mail.
    const auto text = [&](int col) {
        const Value v = listCell(list, row, col);
        return Value::character(v.isCharacter() ? core::trimmed(v.text()) : std::string{});
    };
    if (headOffice) {
        const Value code = listCell(list, row, 1);
        // The code may arrive as a number or as text: "12" becomes 12, and text without a leading
        // number becomes 0.
        core::setGlobal("oxcont_id", Value::numeric(code.isNumber()      ? code.number()
                                                    : code.isCharacter() ? std::atof(core::trimmed(code.text()).c_str())
                                                                         : 0.0,
                                                    0));
        core::setGlobal("oxcontact", text(3));
        core::setGlobal("oxcontitle", text(4));
        core::setGlobal("oxconphone", text(5));
        core::setGlobal("oxconfax", text(6));
        core::setGlobal("oxconemail", text(7));
    } else {
        // A previous contact goes into the override values only, so the head office contact and
        // its oxcont_id stay as they were.
        core::setGlobal("orcontact", text(3));
        core::setGlobal("orcontitle", text(4));
        core::setGlobal("orconphone", text(5));
        core::setGlobal("orconfax", text(6));
        core::setGlobal("orconemail", text(7));
    }
    return true;
}

int saveList()
{
    const std::string list = core::trimmed(core::globalText("oxvln_name"));
    const std::string order = core::trimmed(core::globalText("o_id"));
    if (list.empty() || order.empty())
        return 0;
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    // The destructor selects the caller's area again on each way out, including the early returns
    // below and an exception.
    struct Reselect {
        int area;
        ~Reselect() { rt::workAreas().select(area); }
    } reselect{selected};
    for (int a : {core::kProductListsArea, core::kCatalogLinesArea, core::kSizeScalesArea, core::kOrderLinesArea})
        core::xxopen(a);
    // The size scale table is not required: without it the lines are still added, but ZNUMS and
    // ZNAMES are not filled.
    if (!areas.used(core::kProductListsArea) || !areas.used(core::kCatalogLinesArea) ||
        !areas.used(core::kOrderLinesArea))
        return 0;
    rt::WorkArea& pls = areas.at(core::kProductListsArea);
    rt::WorkArea& lin = areas.at(core::kCatalogLinesArea);
    rt::WorkArea& dtl = areas.at(core::kOrderLinesArea);
    rt::WorkArea* siz = areas.used(core::kSizeScalesArea) ? &areas.at(core::kSizeScalesArea) : nullptr;

    // Gives the first row whose trimmed field equals the key, or 0 when the field or the row is
    // missing. It moves the record pointer of the table it searches.
    const auto rowWith = [](rt::WorkArea& w, const char* field, const std::string& key) -> uint32_t {
        const int f = w.table().fieldIndex(field);
        if (f < 0)
            return 0;
        for (w.goTop(); !w.eof(); w.skip(1))
            if (core::trimmed(w.value(f).text()) == key)
                return w.recno();
        return 0;
    };
    std::vector<std::string> products;
    for (pls.goTop(); !pls.eof(); pls.skip(1))
        if (core::trimmed(pls.value("VLN_NAME").text()) == list)
            products.push_back(core::trimmed(pls.value("X_ID").text()));

    int added = 0;
    for (const std::string& x : products) {
        bool held = false;
        // The order's lines are scanned afresh for each product, so lines added in this run count
        // too. With a list of A, B, A and an order that holds B, the first A is added, B and the
        // second A are skipped, and the result is 1.
        for (dtl.goTop(); !dtl.eof() && !held; dtl.skip(1))
            held = core::trimmed(dtl.value("O_ID").text()) == order && core::trimmed(dtl.value("X_ID").text()) == x;
        const uint32_t product = rowWith(lin, "X_ID", x);
        // A product missing from the catalog is passed over, because the line's codes are copied
        // from its catalog row.
        if (held || !product)
            continue;
        lin.go(product);
        const std::string scale = core::trimmed(lin.value("Z_ID").text());
        std::vector<Value> noCode = {Value::logical(false)};
        const Value lineKey = runByName("xxbase36", noCode);
        dtl.appendBlank();
        dtl.replace("ZORD", Value::character("2"));
        dtl.replace("O_ID", Value::character(order));
        dtl.replace("I_ID", lineKey);
        // A field is copied only when both tables have it, so a table without one of these columns
        // does not stop the line.
        for (const char* f : {"X_ID", "SCODE", "CCODE", "Z_ID"})
            if (dtl.table().fieldIndex(f) >= 0 && lin.table().fieldIndex(f) >= 0)
                dtl.replace(f, lin.value(f));
        if (siz && dtl.table().fieldIndex("ZNUMS") >= 0)
            if (const uint32_t s = rowWith(*siz, "Z_ID", scale)) {
                siz->go(s);
                dtl.replace("ZNUMS", siz->value("ZNUMS"));
                if (dtl.table().fieldIndex("ZNAMES") >= 0)
                    dtl.replace("ZNAMES", siz->value("ZNAMES"));
            }
        ++added;
    }
    dtl.flush();
    return added;
}

// The word is matched without regard to case or outer blanks. SAVE can answer false for an
// incomplete header; the other known words answer true.
Value xxHsvQel(std::string_view word, const Value& passed)
{
    const std::string w = core::upperTrimmed(word);
    if (w == "SAVE")
        return Value::logical(headerSave(formOf(passed, kHeaderForm)));
    if (w == "REFRESH") {
        reloadOrder();
        refresh(formOf(passed, kHeaderForm));
        return Value::logical(true);
    }
    if (w == "CANCEL") {
        // CANCEL reloads the stored values but does not release the form, unlike DROP_CANCEL and
        // CONT_CANCEL.
        reloadOrder();
        return Value::logical(true);
    }
    if (w == "DROP_INIT") {
        note(formOf(passed, kDropShipForm), kDropShipValues);
        return Value::logical(true);
    }
    if (w == "DROP_SAVE") {
        // For a new order the address stays in the globals and no drop-ship row is written at this
        // point.
        if (existingOrder())
            storeDropShip();
        release(formOf(passed, kDropShipForm));
        return Value::logical(true);
    }
    if (w == "DROP_CANCEL") {
        rt::Form* form = formOf(passed, kDropShipForm);
        restore(form, kDropShipValues);
        release(form);
        return Value::logical(true);
    }
    if (w == "CMDCLEARADDRESS") {
        clearDropShip();
        release(formOf(passed, kDropShipForm));
        return Value::logical(true);
    }
    if (w == "CONT_INIT") {
        note(formOf(passed, kContactForm), kContactValues);
        return Value::logical(true);
    }
    if (w == "CONT_SAVE") {
        // The contact values are the order's: they are stored with its header.
        release(formOf(passed, kContactForm));
        return Value::logical(true);
    }
    if (w == "CONT_CLEAR") {
        for (const char* n : kOverrideContact)
            core::setGlobal(n, emptied(core::globalValue(n)));
        // This form stays open, so it is refreshed to show the emptied override values.
        refresh(formOf(passed, kContactForm));
        return Value::logical(true);
    }
    if (w == "CONT_CANCEL") {
        rt::Form* form = formOf(passed, kContactForm);
        restore(form, kContactValues);
        release(form);
        return Value::logical(true);
    }
    // An unknown word is an error rather than a quiet false, which a caller could mistake for a
    // refused save.
    throw rt::RuntimeError(rt::err::InvalidArgument, "xxHsvQel has no entry " + std::string(word) + ".");
}

void registerHeaderSave(rt::ProcedureRegistry& r)
{
    r.addProgram("xxHsvQel", [](rt::ProcedureCall& c) {
        // Read without growing the call: Clear Address passes one argument.
        const rt::ProcedureCall& call = c;
        const Value word = call.arg(0);
        if (!word.isCharacter())
            rt::throwTypeMismatch();
        return xxHsvQel(word.text(), call.arg(1));
    });
    // Here a word that is not text becomes an empty kind and answers false, while the program
    // entry above raises a type mismatch.
    r.addToLibrary("xxHsvQel", "GETADDVALS", [](rt::ProcedureCall& c) {
        return Value::logical(getAddVals(c.arg(0).isCharacter() ? c.arg(0).text() : ""));
    });
    // The caller gets the number of lines added; 0 also covers a missing list name, a missing
    // order number or a table that did not open.
    r.addToLibrary("xxHsvQel", "savelist", [](rt::ProcedureCall&) { return Value::numeric(saveList(), 0); });
}

} // namespace kw::editions::qel
