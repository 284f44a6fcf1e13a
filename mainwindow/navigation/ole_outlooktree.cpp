/*
 * Builds a navigation tree from table rows and runs the command texts stored with its nodes. Init
 * finds the shared pictures, createnodes reads and sorts the rows of a group, and addNode makes
 * each node, packs its commands into the Tag and works out count and colour. A later click takes
 * everything from that Tag. Expanded states are written when the focus leaves and read back after
 * the nodes exist, matched by tree path and node key. Since stored commands may change the
 * selected work area, the code around them puts it back where it depends on it.
 */
#include "mainwindow/navigation/ole_outlooktree.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/navigation/node_tag.h"
#include "mainwindow/navigation/ole_outlookimages.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "mainwindow/runners/outlook_runners.h"
#include "mainwindow/runners/stored_text_guard.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cctype>

namespace kw::mainwindow {

using rt::Value;

const QColor ole_outlooktree::kDisabled(192, 192, 192);

namespace {

const QColor kBlack(0, 0, 0);
const QColor kFailed(192, 0, 0);

std::string text(rt::WorkArea& w, std::string_view field)
{
    const Value v = w.value(field);
    return v.isCharacter() ? v.text() : std::string{};
}

std::string trimmedText(rt::WorkArea& w, std::string_view field) { return core::trimmed(text(w, field)); }

// The tables a build reads, opened for it; those it opened are closed
// again, and the selected work area is put back.
class BuildTables {
public:
    BuildTables() : selected_(rt::workAreas().selected())
    {
        for (int wa : {core::kMainScreenPanesArea, core::kTreeNodesArea}) {
            // Only areas that were not yet in use are opened and noted, so tables someone else had
            // open stay open.
            if (!rt::workAreas().used(wa)) {
                opened_.push_back(wa);
                core::xxopen(wa);
            }
        }
    }
    ~BuildTables()
    {
        // An exception must not leave a destructor, so errors while closing are swallowed. Each
        // area is tested again because commands run during the build may have closed it.
        try {
            for (int wa : opened_)
                if (rt::workAreas().used(wa))
                    rt::workAreas().close(wa);
            rt::workAreas().select(selected_);
        } catch (...) {
        }
    }
    // A copy would close the same areas a second time.
    BuildTables(const BuildTables&) = delete;
    BuildTables& operator=(const BuildTables&) = delete;

private:
    int selected_;
    std::vector<int> opened_;
};

// The pane rows: group -> sort text.
std::vector<std::pair<std::string, std::string>> paneGroups()
{
    std::vector<std::pair<std::string, std::string>> out;
    rt::WorkArea* msc = rt::workAreas().find(core::kMainScreenPanesArea);
    if (!msc)
        return out;
    // The group is trimmed because it is compared with tv_panel, while the sort text keeps its
    // blanks as part of the sort key.
    for (msc->goTop(); !msc->eof(); msc->skip(1))
        if (rt::upperAscii(trimmedText(*msc, "msc_type")) == "PANEL")
            out.emplace_back(trimmedText(*msc, "msc_group"), text(*msc, "msc_sort"));
    return out;
}

// Reads the active rows of the running application into plain structs, sorted and ready for
// addNode. For one group the panel must match exactly; for "ALL", in any case, the panel must
// belong to one of the PANEL rows. A table that is not open gives an empty list.
std::vector<NodeRow> readRows(const std::string& group)
{
    std::vector<NodeRow> rows;
    rt::WorkArea* mtv = rt::workAreas().find(core::kTreeNodesArea);
    if (!mtv)
        return rows;
    const std::string application = core::trimmed(core::globalText("lcmainapplication"));
    const bool all = rt::upperAscii(group) == "ALL";
    const auto panes = all ? paneGroups() : std::vector<std::pair<std::string, std::string>>{};
    std::vector<std::pair<std::string, NodeRow>> sorted; // sort text, row
    for (mtv->goTop(); !mtv->eof(); mtv->skip(1)) {
        const Value active = mtv->value("tv_active");
        if (!active.isLogical() || !active.logical() || trimmedText(*mtv, "tv_app") != application)
            continue;
        const std::string panel = trimmedText(*mtv, "tv_panel");
        std::string order;
        if (all) {
            const auto pane = std::find_if(panes.begin(), panes.end(), [&](const auto& p) { return p.first == panel; });
            if (pane == panes.end())
                continue;
            // The low separator keeps panes whole when one sort text begins another. With panes
            // "1" and "10", "1\x01..." sorts before "10\x01..." whatever the node keys are;
            // without it, key "5" of pane "1" would give "15" and fall behind "102".
            order = pane->second + '\x01';
        } else if (panel != group) {
            continue;
        }
        NodeRow r;
        r.ven = trimmedText(*mtv, "tv_ven");
        r.app = trimmedText(*mtv, "tv_app");
        r.panel = panel;
        r.key = trimmedText(*mtv, "tv_key");
        r.keyp = trimmedText(*mtv, "tv_keyp");
        const Value rel = mtv->value("tv_relidx");
        // A relation that is not a number counts as 4, the same default as in NodeRow.
        r.relidx = rel.isNumber() ? static_cast<int>(rel.number()) : 4;
        r.text = text(*mtv, "tv_text");
        r.image = trimmedText(*mtv, "tv_image");
        r.image2 = trimmedText(*mtv, "tv_image2");
        const Value bold = mtv->value("tv_bold");
        r.bold = bold.isLogical() && bold.logical();
        r.rgb = trimmedText(*mtv, "tv_rgb");
        r.rgb2 = trimmedText(*mtv, "tv_rgb2");
        r.enable = trimmedText(*mtv, "tv_enable");
        r.type = trimmedText(*mtv, "tv_type");
        r.deopen = trimmedText(*mtv, "tv_deopen");
        r.deiface = trimmedText(*mtv, "tv_deiface");
        r.declose = trimmedText(*mtv, "tv_declose");
        r.cntcap = trimmedText(*mtv, "tv_cntcap");
        order += text(*mtv, "tv_key");
        sorted.emplace_back(order, r);
    }
    // Rows with equal sort text keep their order in the table.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& s : sorted)
        rows.push_back(std::move(s.second));
    return rows;
}

// The rows the selected table shows through its filter, deleted ones never.
int countSelected()
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea* w = areas.find(areas.selected());
    if (!w)
        return 0;
    int n = 0;
    // The walk leaves the record pointer at the end of the table; a caller that needs its position
    // must save it first.
    for (w->goTop(); !w->eof(); w->skip(1))
        if (!w->deleted())
            ++n;
    return n;
}

} // namespace

std::string nodeKey(const std::string& ven, const std::string& app, const std::string& key)
{
    return core::trimmed(ven) + core::trimmed(app) + core::trimmed(key);
}

// Exactly three parts are needed, each starting with a digit and limited to 0..255. "300,0,0"
// gives 255,0,0, while "1,2" and "-5,0,0" give the fallback. A fourth part is ignored.
QColor rgbColour(const std::string& text, const QColor& fallback)
{
    if (core::trimmed(text).empty())
        return fallback;
    int parts[3] = {0, 0, 0};
    int n = 0;
    size_t start = 0;
    for (; n < 3; ++n) {
        const size_t comma = text.find(',', start);
        const std::string item =
            core::trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (item.empty() || !std::isdigit(static_cast<unsigned char>(item[0])))
            return fallback;
        parts[n] = std::clamp(std::atoi(item.c_str()), 0, 255);
        if (comma == std::string::npos) {
            // The break skips the loop's own increment, so the last part is counted here: "1,2,3"
            // ends with n at 3.
            ++n;
            break;
        }
        start = comma + 1;
    }
    return n == 3 ? QColor(parts[0], parts[1], parts[2]) : fallback;
}

// Only a count above zero shows. An enabled node "Orders" with count 3 becomes "Orders (3)" in the
// rgb2 colour, or in rgb when rgb2 is empty or broken. A disabled node shows its count too but
// stays grey.
NodeLook nodeLook(const NodeRow& row, bool enabled, int count)
{
    NodeLook look;
    look.text = core::trimmed(row.text);
    const QColor plain = rgbColour(row.rgb, kBlack);
    look.colour = enabled ? plain : ole_outlooktree::kDisabled;
    if (count > 0) {
        look.text += " (" + std::to_string(count) + ")";
        if (enabled)
            look.colour = rgbColour(row.rgb2.empty() ? row.rgb : row.rgb2, plain);
    }
    return look;
}

ole_outlooktree::ole_outlooktree(QWidget* parent) : rt::TreeView(parent, "ole_OutlookTree1")
{
    connect(this, &rt::TreeView::mouseUp, this, [this](int button, int shift, int x, int y) {
        // Errors are reported here rather than thrown on through the signal that delivered the
        // click.
        rt::reportingUiErrors([&] { MouseUp(button, shift, x, y); });
    });
}

QString ole_outlooktree::group() const
{
    // Only the direct parent is asked; without a valid Tag there the group is empty and Init
    // builds no nodes.
    if (const QWidget* page = parentWidget()) {
        const QVariant tag = page->property("Tag");
        if (tag.isValid())
            return tag.toString();
    }
    return {};
}

QObject* ole_outlooktree::pageArea() const
{
    // The bar's page area holds the pages; a tree outside a bar keeps its
    // values on its own parent.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("Panes"))
            return w;
    return parentWidget() ? static_cast<QObject*>(parentWidget()) : const_cast<ole_outlooktree*>(this);
}

// Collects names from the tree outward up to and including its window, then joins them in reverse,
// as in "window.page.tree". Saved states are found by this text, so renaming any object on the way
// cuts the tree off from the rows stored earlier.
std::string ole_outlooktree::treePath() const
{
    std::vector<std::string> names;
    for (const QObject* o = this; o; o = o->parent()) {
        // The stacked page area's own inner widget is no member.
        if (o->objectName() == QLatin1String("qt_stackwidget"))
            continue;
        names.push_back(rt::fromQString(o->objectName()));
        if (qobject_cast<const rt::Form*>(o))
            break;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty())
            path += ".";
        path += *it;
    }
    return path;
}

void ole_outlooktree::Init()
{
    if (QScreen* s = screen()) {
        // At 96 dots per inch this gives 15, the value the factors start with when there is no
        // screen.
        factorX_ = 1440.0 / s->logicalDotsPerInchX();
        factorY_ = 1440.0 / s->logicalDotsPerInchY();
    }
    rt::Form* window = nullptr;
    for (QWidget* w = parentWidget(); w && !window; w = w->parentWidget())
        window = qobject_cast<rt::Form*>(w);
    QObject* holder = window ? static_cast<QObject*>(window) : this;
    // Only direct children of the holder are searched, so a list that belongs to something deeper
    // in the window is not picked up. A tree outside a window holds its own list.
    auto* images = holder->findChild<rt::ImageList*>(QStringLiteral("OutlookImages"), Qt::FindDirectChildrenOnly);
    if (!images)
        images = new ole_outlookimages(holder);
    setImageList(images);
    const QString g = group();
    if (!g.trimmed().isEmpty())
        createnodes(g);
    // Must follow createnodes, because saved states are applied by looking up nodes that already
    // exist.
    if (saveExpanded_)
        restoreExpanded();
}

void ole_outlooktree::createnodes(const QString& groupName)
{
    const std::string group = core::trimmed(rt::fromQString(groupName));
    // Lives until the function returns, on the early return as well, so the tables stay open while
    // addNode runs its commands and the selected area comes back at the end.
    BuildTables tables;
    // All rows are copied out before the first node is made, so stored commands that move a record
    // pointer cannot disturb the build.
    const std::vector<NodeRow> rows = readRows(group);
    if (rows.empty()) {
        rt::ui().messageBox("There are no records for TreeView panel " + group + ".", 0, "Kwanta");
        return;
    }
    for (const NodeRow& row : rows)
        addNode(row);
    applyExpansion();
}

// Works in a fixed order: create the node, store its Tag, evaluate the enable expression, count if
// asked, and set the final text and colour last.
void ole_outlooktree::addNode(const NodeRow& row)
{
    const std::string key = nodeKey(row.ven, row.app, row.key);
    int node = -1;
    // A row that breaks the table's rules is told once and left out.
    if (!runGuarded("A navigation node", key, [&] {
            rt::NewNode n;
            // A row without a parent key keeps the defaults of NewNode. Otherwise the parent's key
            // is joined in the same way as the node's own, so a parent must share the row's ven
            // and app.
            if (!row.keyp.empty()) {
                n.relative = nodeKey(row.ven, row.app, row.keyp);
                n.relation = static_cast<rt::NodeRelation>(std::clamp(row.relidx, 0, 4));
            }
            n.key = key;
            n.text = core::trimmed(row.text);
            n.image = row.image;
            n.selectedImage = row.image2.empty() ? row.image : row.image2;
            node = nodes().add(n);
        }))
        return;
    rt::TreeModel& m = nodes();
    // Every node starts expanded; restoreExpanded later changes those with a saved state.
    m.setExpanded(node, true);
    m.setBold(node, row.bold);
    m.setColor(node, rgbColour(row.rgb, kBlack));
    std::string tag;
    tag += nodeTagItem("VEN", Value::character(row.ven));
    tag += nodeTagItem("APP", Value::character(row.app));
    tag += nodeTagItem("PARENT", Value::character(row.keyp));
    tag += nodeTagItem("CNTCAP", Value::character(row.cntcap));
    tag += nodeTagItem("BOLD", Value::logical(row.bold));
    tag += nodeTagItem("ENABLE", Value::character(row.enable));
    tag += nodeTagItem("TEXT", Value::character(row.text));
    tag += nodeTagItem("DEOPEN", Value::character(row.deopen));
    tag += nodeTagItem("DEIFACE", Value::character(row.deiface));
    tag += nodeTagItem("DECLOSE", Value::character(row.declose));
    // The Tag is in place before any stored text of this node runs, so a getnodeprop call from
    // there already finds the items.
    m.setTag(node, tag);

    Prop_Set_Outlook(pageArea(), "_TV_Enable", Value::character(row.enable));
    const bool enabled = guardedCondition("The enable expression of a navigation node", row.enable);
    int count = -1;
    bool failed = false;
    // Only rows of type "C" run their commands during the build; for the others count stays -1 and
    // no number is shown.
    if (rt::upperAscii(row.type) == "C") {
        rt::WorkAreas& areas = rt::workAreas();
        const int selected = areas.selected();
        failed = !runGuarded("The count commands of a navigation node", row.deopen, [&] {
            SingleLineCommandOutlook(row.deopen);
            // Counted inside the guard, directly after the open commands, because it relies on the
            // area they left selected.
            count = countSelected();
        });
        areas.select(selected);
        // The close commands run even when opening or counting failed, so whatever was opened gets
        // its chance to be closed. A failure here marks the node too.
        if (!guardedCommands("The count commands of a navigation node", row.declose))
            failed = true;
        areas.select(selected);
    }
    // A failed count goes in as -1, so the node reads "Orders (!)" and not a number that may be
    // wrong.
    NodeLook look = nodeLook(row, enabled, failed ? -1 : count);
    if (failed) {
        look.text += kErrorMarker;
        look.colour = kFailed;
    }
    m.setText(node, look.text);
    m.setColor(node, look.colour);
}

// An unknown node and a missing item both answer empty text, so the caller cannot tell them apart.
Value ole_outlooktree::getnodeprop(const QString& key, const QString& name) const
{
    const int node = nodes().find(rt::fromQString(key));
    if (node < 0)
        return Value::character("");
    return nodeTagValue(nodes().node(node).tag, rt::fromQString(name));
}

// Changes the Tag only: the text, colour and boldness on screen stay as they are, while the next
// click uses the new value. An unknown key is ignored.
void ole_outlooktree::setnodeprop(const QString& key, const QString& name, const Value& value)
{
    const int node = nodes().find(rt::fromQString(key));
    if (node < 0)
        return;
    nodes().setTag(node, withNodeTagValue(nodes().node(node).tag, rt::fromQString(name), value));
}

void ole_outlooktree::MouseUp(int button, int shift, int x, int y)
{
    (void)shift;
    const int node = hitTest(QPoint(x, y));
    if (node < 0 || button != 1)
        return;
    const std::string& tag = nodes().node(node).tag;
    const auto item = [&](const char* name) {
        const Value v = nodeTagValue(tag, name);
        return v.isCharacter() ? v.text() : std::string{};
    };
    // A node without an action ends here, before the page area's values or the orders caption are
    // touched.
    if (core::trimmed(item("DEIFACE")).empty())
        return;
    QObject* area = pageArea();
    const std::pair<const char*, const char*> copies[] = {{"_TV_Enable", "ENABLE"},
                                                          {"_TV_DEopen", "DEOPEN"},
                                                          {"_TV_DEiface", "DEIFACE"},
                                                          {"_TV_DEclose", "DECLOSE"},
                                                          {"_TV_CntCap", "CNTCAP"}};
    // The values are set before the enable expression and the commands run, so those texts find
    // the clicked node's values on the page area.
    for (const auto& [property, name] : copies)
        Prop_Set_Outlook(area, property, Value::character(item(name)));
    if (guardedCondition("The enable expression of a navigation node", item("ENABLE"))) {
        // The action runs only when the open commands succeeded; the close commands run in either
        // case, to tidy up after a partial open.
        if (guardedCommands("The commands of a navigation node", item("DEOPEN")))
            guardedCommands("The commands of a navigation node", item("DEIFACE"));
        guardedCommands("The commands of a navigation node", item("DECLOSE"));
    }
    // Stands outside the enable test, so a disabled node with an action still changes the caption.
    const std::string caption = core::trimmed(item("CNTCAP"));
    QObject* window = mainWindowObject();
    if (caption.empty() || !window)
        return;
    try {
        QObject* strip = rt::resolveObjectPath(window, "cntMainBase.cntOrders.cntOrderCaption1");
        if (auto* label = strip->findChild<QLabel*>(QStringLiteral("lblCaption")))
            label->setText(rt::toQString(caption));
    } catch (const rt::RuntimeError&) {
        // A window without the orders caption strip shows no caption.
    }
}

void ole_outlooktree::focusOutEvent(QFocusEvent* e)
{
    rt::TreeView::focusOutEvent(e);
    if (saveExpanded_)
        rt::reportingUiErrors([this] { recordexpandednodes(); });
}

void ole_outlooktree::restoreExpanded()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::TableUse use(core::kTreeStatesArea, core::TableUse::Open::Always);
    if (rt::WorkArea* stv = use.area()) {
        const std::string path = treePath();
        for (stv->goTop(); !stv->eof(); stv->skip(1)) {
            if (trimmedText(*stv, "stv_name") != path)
                continue;
            // A saved key whose node is gone is skipped, and a node without a saved row stays
            // expanded as addNode left it.
            const int node = nodes().find(trimmedText(*stv, "stv_key"));
            const Value expand = stv->value("stv_expand");
            if (node >= 0)
                nodes().setExpanded(node, expand.isLogical() && expand.logical());
        }
        use.close();
    }
    // Selected again only after the states table is closed, so the caller finds the work area it
    // had.
    areas.select(selected);
    applyExpansion();
}

// Replaces the tree's whole set of rows: the old ones under this path are marked deleted, then one
// row is added per node. Rows of other trees are left alone, and without the table nothing is
// saved.
void ole_outlooktree::recordexpandednodes()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::TableUse use(core::kTreeStatesArea, core::TableUse::Open::Always);
    rt::WorkArea* stv = use.area();
    if (!stv) {
        areas.select(selected);
        return;
    }
    const std::string path = treePath();
    bool removed = false;
    for (stv->goTop(); !stv->eof(); stv->skip(1))
        if (trimmedText(*stv, "stv_name") == path) {
            stv->setDeleted(true);
            removed = true;
        }
    // Packing waits until the loop is over, because it rewrites the table that is being walked,
    // and is left out when no row was removed.
    if (removed) {
        try {
            stv->pack();
        } catch (const rt::RuntimeError&) {
            // Shared elsewhere: the deleted rows stay, hidden, until a pack can run.
        }
    }
    for (int i = 0; i < nodes().count(); ++i) {
        stv->appendBlank();
        stv->replace("stv_name", Value::character(path));
        stv->replace("stv_key", Value::character(nodes().node(i).key));
        stv->replace("stv_expand", Value::logical(nodes().node(i).expanded));
    }
    stv->flush();
    use.close();
    areas.select(selected);
}

} // namespace kw::mainwindow
