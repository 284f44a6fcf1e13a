/*
 * Serves the catalog screen's events: it fills the products list, the availability grid and the
 * tree, and turns ticks into lines of the order. The screen calls the procedures by registered
 * name, and the handlers that need it find it in the last argument; the tree builder takes the
 * tree as its first. Much of the state lies in shared record pointers and globals: findProduct
 * leaves the catalog on the matching line for its caller to read, and scode and ccode carry a
 * product from check to addlineitem. Adding or removing a line flushes the working lines and sets
 * saveitemt before the screen reloads its list.
 */
#include "editions/qel/catalog_screen/catalog_program.h"

#include "classes/base_controls/grd_base.h"
#include "core/keys/system_key.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/catalog_screen/catalog_picture.h"
#include "editions/qel/catalog_screen/frm_linqel.h"
#include "editions/qel/programs/item_picture_program.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "mainwindow/orders_list/orders_area.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/registry.h"
#include "runtime/os/files.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/tree/tree_view.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error_helpers.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QLabel>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace kw::editions::qel {

using rt::ProcedureCall;
using rt::Value;

namespace {

// Cursor behind the availability grid; showavail closes and rebuilds it on each call.
constexpr const char* kAvailabilityCursor = "yylinavl";

// A negative index stands for a column the table lacks and reads as empty. The trailing blanks of
// a fixed-width field are cut, so that "AB   " compares equal to the key "AB"; leading blanks
// stay.
std::string text(rt::WorkArea& w, int field)
{
    if (field < 0)
        return {};
    const Value v = w.value(field);
    return v.isCharacter() ? rt::trimmedRight(v.text()) : std::string();
}

// A missing column or a value that is not logical counts as false, so a catalog without lin_pick
// has no orderable lines.
bool flag(rt::WorkArea& w, int field)
{
    if (field < 0)
        return false;
    const Value v = w.value(field);
    return v.isLogical() && v.logical();
}

// Opens the catalog at first use. That can change the selected work area, so fillProducts,
// showavail and addCatalogLine note the selection before they come here.
rt::WorkArea& catalog()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kCatalogLinesArea))
        core::xxopen(core::kCatalogLinesArea);
    return areas.at(core::kCatalogLinesArea);
}

// Raises the invalid argument error for anything but this screen class, so the handlers can use
// the reference without a null test.
frm_linqel& screenOf(const Value& v)
{
    auto* s = qobject_cast<frm_linqel*>(v.isObject() ? rt::toQObject(v) : nullptr);
    if (!s)
        rt::throwInvalidArgument();
    return *s;
}

// The screen is the last argument.
frm_linqel& screenArg(ProcedureCall& c) { return screenOf(c.arg(static_cast<size_t>(std::max(0, c.passed() - 1)))); }

// A fraction is cut towards zero and anything but a number gives 0. As list rows start at 1,
// productKey answers such a row with an empty key and the handler does nothing.
int wholeArg(ProcedureCall& c, size_t i)
{
    const Value& v = c.arg(i);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

std::string textArg(ProcedureCall& c, size_t i)
{
    const Value& v = c.arg(i);
    return v.isCharacter() ? v.text() : std::string();
}

// Splits at white space and in upper case, since the search text is put in upper case before the
// comparison: "red  v-neck" gives RED and V-NECK. Blank text gives no words, which matches every
// line.
std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(rt::upperAscii(s));
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The cast matters: isalnum is undefined for negative values, and a plain char above 127 can be
// negative.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Every word is in the search text; exact: as a whole word.
bool matches(const std::string& haystack, const std::vector<std::string>& wanted, bool exact)
{
    // The words may stand in any order, and one that is absent settles the answer. With exact, a
    // hit inside a longer word does not end the search: for RED in "PREDATOR RED" the hit at 1
    // fails because P stands before it, and the next, at 9, passes with a blank before it and the
    // end of the text after it.
    for (const std::string& w : wanted) {
        bool found = false;
        for (size_t at = haystack.find(w); at != std::string::npos && !found; at = haystack.find(w, at + 1))
            found = !exact || ((at == 0 || !isWordChar(haystack[at - 1])) &&
                               (at + w.size() == haystack.size() || !isWordChar(haystack[at + w.size()])));
        if (!found)
            return false;
    }
    return true;
}

// What a search selects: a style type, a style or words.
struct Selection {
    // An empty member does not filter, so a Selection left at its defaults takes all orderable
    // lines.
    std::string type, style;
    std::vector<std::string> words;
    bool exact = false;
    std::string caption = "ALL PRODUCTS";
};

// Exact has two uses. A click in the tree sends the node's key with exact set, and a key the tree
// knows selects by the codes of that node. Other text is split into words, and exact then asks for
// whole words.
Selection selectionFor(frm_linqel& screen, const std::string& searched, bool exact)
{
    Selection s;
    const std::string key = rt::trimmed(searched);
    const rt::TreeModel& nodes = screen.tree()->nodes();
    if (exact && !key.empty() && nodes.find(key) >= 0) {
        // Reads a code from the tag that createtreeviewnodes gave the node. Anything but text
        // becomes empty and therefore does not filter; a type node carries no SCODE, so it takes
        // in all styles of its type.
        const auto prop = [&](const char* name) {
            const Value v = screen.getnodeprop(rt::toQString(key), QString::fromLatin1(name));
            return v.isCharacter() ? v.text() : std::string();
        };
        s.type = prop("STCODE");
        s.style = prop("SCODE");
        if (key != kAllProductsKey)
            s.caption = rt::upperAscii(nodes.node(nodes.find(key)).text);
        return s;
    }
    s.words = words(key);
    s.exact = exact;
    if (!s.words.empty())
        s.caption = rt::upperAscii(key);
    return s;
}

// The catalog lines of the selection in the products cursor; the lines of
// the order are ticked.
int fillProducts(const Selection& s)
{
    rt::WorkAreas& areas = rt::workAreas();
    // The selected area is put back at the end, but the record pointers of the catalog and the
    // working lines move.
    const int was = areas.selected();
    rt::WorkArea& lin = catalog();
    const rt::TableFile& t = lin.table();
    const int fx = t.fieldIndex("x_id"), fs = t.fieldIndex("scode"), fc = t.fieldIndex("ccode"),
              ft = t.fieldIndex("stcode"), fn = t.fieldIndex("stnames"), fk = t.fieldIndex("sherlock"),
              fp = t.fieldIndex("lin_pick");
    // The cursor takes its column widths from the catalog so that keys and codes are not cut; the
    // fallback serves a column the catalog lacks.
    const auto width = [&t](int f, int fallback) { return f >= 0 ? t.fieldDef(f).width : fallback; };

    // The keys already on the order are gathered before the catalog is walked. Each product then
    // needs one lookup, and the moves through the working lines, which also move the related
    // catalog, are over by the time the catalog loop relies on its position.
    std::unordered_set<std::string> ordered;
    rt::WorkArea& itt = orders::workingLines();
    const int ix = itt.table().fieldIndex("x_id"), iz = itt.table().fieldIndex("zord");
    for (uint32_t r = 1; r <= itt.reccount(); ++r) {
        itt.go(r);
        if (!itt.deleted() && text(itt, iz) == "2")
            ordered.insert(text(itt, ix));
    }

    struct Product {
        std::string key, style, colour, names;
    };
    std::vector<Product> found;
    for (uint32_t r = 1; r <= lin.reccount(); ++r) {
        lin.go(r);
        if (lin.deleted() || !flag(lin, fp))
            continue;
        if (!s.type.empty() && text(lin, ft) != s.type)
            continue;
        if (!s.style.empty() && text(lin, fs) != s.style)
            continue;
        if (!s.words.empty() && !matches(rt::upperAscii(text(lin, fk)), s.words, s.exact))
            continue;
        found.push_back({text(lin, fx), text(lin, fs), text(lin, fc), text(lin, fn)});
    }
    // In style and colour order: the list shows the rows as they come.
    std::sort(found.begin(), found.end(), [](const Product& a, const Product& b) {
        const int style = a.style.compare(b.style);
        // The key decides between lines of equal style and colour, because std::sort does not keep
        // the incoming order of equals.
        return style != 0 ? style < 0 : a.colour != b.colour ? a.colour < b.colour : a.key < b.key;
    });
    std::vector<std::vector<Value>> rows;
    rows.reserve(found.size());
    // A braced list is evaluated from left to right, so the tick looks up p.key before the next
    // element moves it away. Keep the tick first.
    for (Product& p : found)
        rows.push_back({Value::logical(ordered.count(p.key) > 0), Value::character(std::move(p.key)),
                        Value::character(std::move(p.style)), Value::character(std::move(p.colour)),
                        Value::character(std::move(p.names))});
    // The previous result has to go first, as the new cursor takes the same name.
    if (const int open = areas.areaOf(kProductsCursor))
        areas.close(open);
    // The rows carry their values by position, so this order must match the order in which they
    // were pushed above.
    const std::vector<rt::FieldDef> fields{{"CHECKED", 'L', 1},
                                           {"X_ID", 'C', width(fx, 10)},
                                           {"SCODE", 'C', width(fs, 10)},
                                           {"CCODE", 'C', width(fc, 6)},
                                           {"STNAMES", 'C', width(fn, 30)}};
    rt::cursorFromRows(areas, 0, kProductsCursor, fields, rows).goTop();
    areas.select(was);
    return static_cast<int>(rows.size());
}

// Runs a search from start to end. The cursor is filled before listview_setup, which is given it
// as the source, and Resize comes last because it places the list's interface inside the products
// pane.
void sherlock(ProcedureCall& c)
{
    frm_linqel& screen = screenArg(c);
    const Selection s = selectionFor(screen, textArg(c, 0), wholeArg(c, 1) == 1);
    const int rows = fillProducts(s);
    lists::ListViewSetup setup;
    setup.list = kProductsList;
    setup.source = kProductsCursor;
    setup.kind = "";
    setup.noFocus = true;
    setup.vendor = core::vendorText("v_id");
    lists::listview_setup(*screen.products(), setup);
    screen.productsCaption()->caption()->setText(rt::toQString(s.caption));
    screen.productsCaption()->count()->setText(QString::number(rows));
    screen.productsCaption()->Refresh();
    screen.Resize();
}

// The catalog key of a row of the products list, or "".
std::string productKey(frm_linqel& screen, int row)
{
    lists::ole_listview* list = lists::listViewIn(*screen.products());
    // Rows count from 1 to rowCount inclusive: in a list of four rows, 0 and 5 both give an empty
    // key.
    if (!list || row < 1 || row > list->rowCount())
        return {};
    // The key comes from the text of the list's own cell, so it does not depend on where the
    // products cursor stands.
    const int column = list->columnPosition(QStringLiteral("PRIMARYKEY"));
    return column > 0 ? rt::trimmed(list->cellText(row, column)) : std::string();
}

// Puts the catalog on the orderable line of the key; false when there is none.
bool findProduct(const std::string& key)
{
    // Walks the table from the first record and stops on the match, where the caller then reads
    // the other fields. After false the catalog stands on whatever line came last, so its fields
    // must not be used.
    rt::WorkArea& lin = catalog();
    const int fx = lin.table().fieldIndex("x_id"), fp = lin.table().fieldIndex("lin_pick");
    for (uint32_t r = 1; r <= lin.reccount(); ++r) {
        lin.go(r);
        if (!lin.deleted() && text(lin, fx) == key && flag(lin, fp))
            return true;
    }
    return false;
}

void addlineitem(ProcedureCall& c);

void check(ProcedureCall& c)
{
    frm_linqel& screen = screenArg(c);
    const std::string key = productKey(screen, wholeArg(c, 0));
    if (key.empty() || !findProduct(key))
        return;
    // findProduct has just left the catalog on the ticked product, so these values are its style
    // and colour.
    rt::WorkArea& lin = catalog();
    core::setGlobal("scode", lin.value("scode"));
    core::setGlobal("ccode", lin.value("ccode"));
    // addlineitem takes the product from the two globals and needs no argument but the screen.
    std::vector<Value> args{rt::objectValue(&screen)};
    rt::ProcedureCall add(c.evaluator(), args, {});
    addlineitem(add);
}

// A size scale of the size table: its number of sizes, its name and the
// label of each size.
struct Scale {
    // The labels hold one entry for each size, an empty one where the table has no text, so
    // labels[i - 1] is valid for i from 1 to sizes. showavail relies on this.
    int sizes = 0;
    std::string names;
    std::vector<std::string> labels;
};

// Takes the first undeleted row of the scale. When the table does not open or the scale is
// unknown, the result has 0 sizes and no labels, which leaves the availability grid empty and
// stores znums 0 in a new line.
Scale scaleOf(const std::string& scale)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kSizeScalesArea))
        core::xxopen(core::kSizeScalesArea);
    Scale out;
    if (!areas.used(core::kSizeScalesArea))
        return out;
    rt::WorkArea& siz = areas.at(core::kSizeScalesArea);
    const int fz = siz.table().fieldIndex("z_id"), fn = siz.table().fieldIndex("znums"),
              fa = siz.table().fieldIndex("znames");
    for (uint32_t r = 1; r <= siz.reccount(); ++r) {
        siz.go(r);
        if (siz.deleted() || text(siz, fz) != scale)
            continue;
        const Value n = fn >= 0 ? siz.value(fn) : Value();
        out.sizes = n.isNumber() ? static_cast<int>(n.number()) : 0;
        out.names = text(siz, fa);
        // The labels stand in numbered columns: with znums 3 they are read from z1, z2 and z3.
        for (int i = 1; i <= out.sizes; ++i)
            out.labels.push_back(text(siz, siz.table().fieldIndex("z" + std::to_string(i))));
        break;
    }
    return out;
}

// The product of scode and ccode as a new line of the order, without units;
// a product the order already holds is not added again.
void addlineitem(ProcedureCall& c)
{
    // The list is reloaded after a real addition; a product that is unknown or already on the
    // order leaves it as it is.
    frm_linqel& screen = screenArg(c);
    if (addCatalogLine(rt::trimmed(orders::textOf(core::globalValue("scode"))),
                       rt::trimmed(orders::textOf(core::globalValue("ccode")))))
        screen.refreshLineList();
}

// Takes off the lines a tick of this product added.
void uncheck(ProcedureCall& c)
{
    frm_linqel& screen = screenArg(c);
    const std::string key = productKey(screen, wholeArg(c, 0));
    if (key.empty())
        return;
    rt::WorkArea& itt = orders::workingLines();
    const int ix = itt.table().fieldIndex("x_id"), iz = itt.table().fieldIndex("zord"),
              in = itt.table().fieldIndex("newitem");
    bool removed = false;
    for (uint32_t r = 1; r <= itt.reccount(); ++r) {
        itt.go(r);
        // The newitem mark keeps a line that was not added by a tick on the order when the product
        // is unticked. The loop goes on after a hit, so further marked lines of the same product
        // go too.
        if (!itt.deleted() && text(itt, iz) == "2" && text(itt, ix) == key && flag(itt, in)) {
            itt.setDeleted(true);
            removed = true;
        }
    }
    if (!removed)
        return;
    itt.flush();
    // Marks the order lines as changed; the screen's Cancel asks before leaving when this is set.
    core::setGlobal("saveitemt", Value::logical(true));
    screen.refreshLineList();
}

void showavail(ProcedureCall& c)
{
    frm_linqel& screen = screenArg(c);
    rt::WorkAreas& areas = rt::workAreas();
    const int was = areas.selected();
    std::vector<std::vector<Value>> rows;
    lists::ole_listview* list = lists::listViewIn(*screen.products());
    // The product comes from the highlighted row and not from an argument, so the screen alone is
    // enough to call this.
    const std::string key = list ? productKey(screen, list->highlightedRow()) : std::string();
    if (!key.empty() && findProduct(key)) {
        rt::WorkArea& lin = catalog();
        const Scale scale = scaleOf(text(lin, lin.table().fieldIndex("z_id")));
        // The flags stand in xlz1, xlz2 and so on, in the order of the scale. With labels S and M,
        // and xlz1 alone set, the rows read "S  available" and "M  not available". A size without
        // a label shows its number.
        for (int i = 1; i <= scale.sizes; ++i) {
            const int f = lin.table().fieldIndex("xlz" + std::to_string(i));
            const std::string& label = scale.labels[static_cast<size_t>(i - 1)];
            rows.push_back({Value::character((label.empty() ? std::to_string(i) : label) +
                                             (flag(lin, f) ? "  available" : "  not available"))});
        }
        screen.setProperty("lavailability", static_cast<double>(rows.size()));
    }
    // The cursor is also rebuilt without a product, so that the grid becomes empty instead of
    // showing the sizes of the product before.
    if (const int open = areas.areaOf(kAvailabilityCursor))
        areas.close(open);
    rt::cursorFromRows(areas, 0, kAvailabilityCursor, {{"AVAIL", 'C', 40}}, rows).goTop();
    areas.select(was);
    classes::grd_list& grid = *screen.grid();
    grid.setRecordSource(QString::fromLatin1(kAvailabilityCursor));
    // The first call adds the column and later calls reuse it.
    classes::GridColumn* column = grid.column(1) ? grid.column(1) : grid.addColumn(QStringLiteral("avail"));
    column->setControlSource(QStringLiteral("avail"));
    grid.Refresh(); // the column takes its width once it shows the cursor
    column->setColumnWidth(std::max(40, grid.width() - 4));
}

// The highlighted product's picture and availability.
void afterrowchanged(ProcedureCall& c)
{
    frm_linqel& screen = screenArg(c);
    const std::string key = productKey(screen, wholeArg(c, 0));
    // Stands in when there is no product in the row or its style has no picture file.
    std::string file = core::vc_id_path() + "\\bitmaps\\nojpg.jpg";
    if (!key.empty() && findProduct(key)) {
        const std::string own = stylePictureFile(text(catalog(), catalog().table().fieldIndex("scode")));
        if (!own.empty()) {
            file = own;
            screen.setProperty("lpictures", screen.property("lpictures").toDouble() + 1);
        }
    }
    screen.picture()->setPicture(rt::toQString(file));
    screen.picture()->setProperty("cfilename", rt::toQString(file));
    std::vector<Value> args{rt::objectValue(&screen)};
    // The row is not passed on, since showavail asks the list for its highlighted row.
    rt::ProcedureCall inner(c.evaluator(), args, {});
    showavail(inner);
}

// The style types of the catalog, and the styles of each, under one root.
void createtreeviewnodes(ProcedureCall& c)
{
    auto* tree = qobject_cast<rt::TreeView*>(c.arg(0).isObject() ? rt::toQObject(c.arg(0)) : nullptr);
    if (!tree)
        rt::throwInvalidArgument();
    rt::WorkArea& lin = catalog();
    const rt::TableFile& t = lin.table();
    const int ft = t.fieldIndex("stcode"), fn = t.fieldIndex("stnames"), fs = t.fieldIndex("scode"),
              fp = t.fieldIndex("lin_pick");
    // The map sorts the types by code, while the styles under a type keep the order in which the
    // catalog first shows them.
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> types;
    std::unordered_set<std::string> seen;
    for (uint32_t r = 1; r <= lin.reccount(); ++r) {
        lin.go(r);
        if (lin.deleted() || !flag(lin, fp))
            continue;
        const std::string type = text(lin, ft), style = text(lin, fs);
        auto& entry = types[type];
        // The first line with a name gives the type its name, so leading lines with a blank
        // stnames do no harm.
        if (entry.first.empty())
            entry.first = text(lin, fn);
        // The separator keeps pairs apart that would otherwise join to the same text, such as type
        // A with style BC and type AB with style C.
        if (seen.insert(type + '\x01' + style).second)
            entry.second.push_back(style);
    }
    rt::TreeModel& nodes = tree->nodes();
    nodes.clear();
    rt::NewNode root;
    root.key = kAllProductsKey;
    root.text = "All Products";
    // The root is added before the types, and each type before its styles, because a child names
    // its parent by key.
    const int top = nodes.add(root);
    nodes.setExpanded(top, true);
    for (const auto& [type, entry] : types) {
        rt::NewNode n;
        n.relative = kAllProductsKey;
        n.relation = rt::NodeRelation::Child;
        n.key = typeNodeKey(type);
        // The text falls back from the name to the code, and to "Other" when both are empty.
        n.text = entry.first.empty() ? (type.empty() ? std::string("Other") : type) : entry.first;
        const int node = nodes.add(n);
        // The tag is what getnodeprop reads back when the node is clicked, so its field names must
        // stay those that selectionFor asks for. A style node carries both codes, which keeps the
        // same style of another type out of its selection.
        nodes.setTag(node, "<STCODE>{C}" + type + "<\\STCODE>");
        for (const std::string& style : entry.second) {
            rt::NewNode s;
            s.relative = n.key;
            s.relation = rt::NodeRelation::Child;
            s.key = styleNodeKey(type, style);
            s.text = style;
            nodes.setTag(nodes.add(s), "<STCODE>{C}" + type + "<\\STCODE><SCODE>{C}" + style + "<\\SCODE>");
        }
    }
}

} // namespace

bool addCatalogLine(const std::string& style, const std::string& colour)
{
    // The destructor selects the old area again on each way out, the early returns and an
    // exception included.
    struct Reselect {
        int area;
        ~Reselect() { rt::workAreas().select(area); }
    } reselect{rt::workAreas().selected()}; // opening the catalog selects it
    rt::WorkArea& lin = catalog();
    const rt::TableFile& t = lin.table();
    const int fs = t.fieldIndex("scode"), fc = t.fieldIndex("ccode"), fp = t.fieldIndex("lin_pick");
    bool found = false;
    for (uint32_t r = 1; r <= lin.reccount() && !found; ++r) {
        lin.go(r);
        // The loop ends on a hit before the next go, so the catalog still stands on the product
        // when its fields are read below.
        found = !lin.deleted() && flag(lin, fp) && text(lin, fs) == style && text(lin, fc) == colour;
    }
    if (!found)
        return false;
    const std::string key = text(lin, t.fieldIndex("x_id"));
    const uint32_t product = lin.recno();
    rt::WorkArea& itt = orders::selectWorkingLines();
    const int ix = itt.table().fieldIndex("x_id"), iz = itt.table().fieldIndex("zord");
    for (uint32_t r = 1; r <= itt.reccount(); ++r) {
        itt.go(r);
        // Deleted lines do not count, so a product that was unticked can be added again.
        if (!itt.deleted() && text(itt, iz) == "2" && text(itt, ix) == key)
            return false;
    }
    // Moving through the working lines moves the related catalog too.
    lin.go(product);
    const std::string scale = text(lin, t.fieldIndex("z_id"));
    const Scale sizes = scaleOf(scale);
    itt.appendBlank();
    std::vector<std::pair<int, Value>> row;
    // Collects the values for a single replace and leaves out columns that the working table does
    // not have.
    const auto put = [&](const char* name, const Value& v) {
        if (const int f = itt.table().fieldIndex(name); f >= 0)
            row.emplace_back(f, v);
    };
    put("o_id", core::globalValue("o_id"));
    put("i_id", Value::character(orders::frameRowId()));
    put("zord", Value::character("2"));
    put("x_id", Value::character(key));
    put("scode", Value::character(style));
    put("ccode", Value::character(colour));
    put("z_id", Value::character(scale));
    put("znums", Value::numeric(sizes.sizes, 0));
    put("znames", Value::character(sizes.names));
    put("g_id", Value::character(text(lin, t.fieldIndex("g1_id"))));
    put("snamel", Value::character(text(lin, t.fieldIndex("stnames"))));
    // With no units yet, the line is one that the screen's zeroLines finds, which enables Delete
    // 0's.
    put("nztu", Value::numeric(0, 0));
    // uncheck removes a line by this mark; without it the tick could not be undone.
    put("newitem", Value::logical(true));
    itt.replace(row);
    itt.flush();
    core::setGlobal("saveitemt", Value::logical(true));
    return true;
}

// The prefixes keep types, styles and the root apart: type 10 becomes _T10 and its style A2
// becomes _S10|A2. With the type in the style's key, one style under two types gets two distinct
// nodes.
std::string typeNodeKey(const std::string& typeCode) { return "_T" + typeCode; }
std::string styleNodeKey(const std::string& typeCode, const std::string& style)
{
    return "_S" + typeCode + "|" + style;
}

void registerCatalogProgram(rt::ProcedureRegistry& registry)
{
    // Wraps a handler that returns nothing into a registry function that answers true. The names
    // must match those the screen passes to callProgram.
    const auto entry = [&registry](const char* name, void (*fn)(ProcedureCall&)) {
        registry.addToLibrary(kCatalogProgram, name, [fn](ProcedureCall& c) {
            fn(c);
            return Value::logical(true);
        });
    };
    entry("createtreeviewnodes", createtreeviewnodes);
    entry("sherlock", sherlock);
    entry("check", check);
    entry("uncheck", uncheck);
    entry("afterrowchanged", afterrowchanged);
    entry("onkeypress", [](ProcedureCall&) {});
    entry("okay", [](ProcedureCall&) {});
    entry("showavail", showavail);
    entry("addlineitem", addlineitem);
}

} // namespace kw::editions::qel
