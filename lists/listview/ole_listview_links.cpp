// Hover links of an ole_listview. The list's definition may name, for a
// column C, the column of the same row that holds a link:
//   _PATHFNAME_<C> a file path, _EMAIL_<C> an e-mail address, _HTTP_<C> a web
//   address, _HTTPMAP_<C> a text to look up in the map search
//   (gcMapSearchAddress; none while it is empty),
// or _GROW_<C>, a font change code for the cell under the mouse. The cell
// under the mouse shows its link underlined (a path italic and underlined);
// a left click opens the link the mouse is over, and only documents below
// the program folder and http, https and mailto links are opened.
#include "lists/listview/ole_listview.h"

#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_file.h"
#include "lists/listview_setup/definition_text.h"
#include "lists/listview_setup/font_codes.h"
#include "lists/listview_setup/list_properties.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <QByteArray>
#include <QUrl>

#include <cctype>
#include <optional>

namespace kw::lists {

using rt::Value;

namespace {

// Font change codes in the five-digit form that a _GROW_ value must start with too; setFont in
// hoverCell passes them to fontindex_change.
constexpr const char* kUnderline = "00002";
constexpr const char* kItalicUnderline = "00022";
constexpr int kFileProblemBox = 16 + 4096; // stop, OK, system-modal
constexpr int kFileProblemTimeoutMs = 50000;
constexpr const char* kFileProblemTitle = "Problem Opening a File";

// Finds part anywhere in text, not only at its start, by upper-casing copies of both.
bool containsNoCase(const std::string& text, const std::string& part)
{
    return rt::upperAscii(text).find(rt::upperAscii(part)) != std::string::npos;
}

// "scheme://..." already names its kind of link.
bool hasScheme(const std::string& text)
{
    const size_t at = text.find("://");
    if (at == std::string::npos || at == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (size_t i = 0; i < at; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

void fileProblem(const std::string& text)
{
    rt::ui().messageBox(text, kFileProblemBox, kFileProblemTitle, kFileProblemTimeoutMs);
}

} // namespace

// Stored code reads false while there is no link. Setting any value that is not a string, such as
// that false, empties the link again, so a value read can be written back unchanged. The kind
// follows the same rule.
QVariant ole_listview::linkValue() const { return link_.empty() ? QVariant(false) : QVariant(rt::toQString(link_)); }
void ole_listview::setLinkValue(const QVariant& v)
{
    link_ = v.typeId() == QMetaType::QString ? rt::fromQString(v.toString()) : std::string();
}
QVariant ole_listview::linkKindValue() const
{
    return linkKind_.empty() ? QVariant(false) : QVariant(rt::toQString(linkKind_));
}
void ole_listview::setLinkKindValue(const QVariant& v)
{
    linkKind_ = v.typeId() == QMetaType::QString ? rt::fromQString(v.toString()) : std::string();
}

// Link and kind are emptied together, because openPendingLink picks its checks by the kind that
// belongs to the link.
void ole_listview::clearPendingLink()
{
    link_.clear();
    linkKind_.clear();
}

void ole_listview::OnSetCursorStyle(int element, int row, int column, bool onPicture, bool onText, int style)
{
    // hoverCell reads the cell and dereferences its column without checks of its own, so positions
    // outside the rows and columns must stop here. They leave the hover state as it was.
    if (element != 1 || row < 1 || column < 1 || row > rowCount() || column > columnCount())
        return;
    // The picture flag comes before the text flag here, the reverse of the order that the click
    // events pass to their code.
    const std::vector<Value> args{Value::numeric(element, 0), Value::numeric(row, 0), Value::numeric(column, 0),
                                  Value::logical(onPicture),  Value::logical(onText), Value::numeric(style, 0)};
    // A non-blank override replaces the Before text, the hover step and the After text together,
    // whereas the click events still run theirs after an override.
    if (!trimmed(eventCode("_OnSetCursorStyle_Override")).empty()) {
        runEventCode("_OnSetCursorStyle_Override", args);
        return;
    }
    runEventCode("_OnSetCursorStyle_Before", args);
    if (row != hoverRow_ || column != hoverColumn_)
        hoverCell(row, column);
    runEventCode("_OnSetCursorStyle_After", args);
}

// Puts the font of the cell left behind back, notes the new cell, then tries the five properties
// in a fixed order. Each one that applies overwrites the link and kind set before it, so a column
// with both _EMAIL_ and _HTTP_ ends with the web address.
void ole_listview::hoverCell(int row, int column)
{
    using rt::CellProperty;
    // A font index of 0 means there is nothing to put back. The bounds are tested again because
    // the list may have fewer rows or columns than when the mouse was over that cell.
    if (hoverFont_ != 0 && hoverRow_ >= 1 && hoverRow_ <= rowCount() && hoverColumn_ >= 1 &&
        hoverColumn_ <= columnCount()) {
        setCellProperty(hoverRow_, hoverColumn_, CellProperty::LogicalFontIndex, Value::integer(hoverFont_));
        clearPendingLink();
    }
    hoverRow_ = row;
    hoverColumn_ = column;
    // Must follow the restore above, so that the index noted is the cell's plain font and not one
    // that hovering gave it.
    const int saved = static_cast<int>(cellProperty(row, column, CellProperty::LogicalFontIndex).number());
    hoverFont_ = saved;
    // A blank cell shows no link, even when the column that holds the link has a text in this row.
    if (trimmed(cellText(row, column)).empty())
        return;
    const std::string name = rt::fromQString(this->column(column)->name());
    // No value means that the list has no column of that name, which is reported as a
    // configuration fault. An empty text only means that this row's cell is blank.
    auto textOf = [&](const std::string& columnName) -> std::optional<std::string> {
        const int at = columnPosition(rt::toQString(columnName));
        if (at == 0)
            return std::nullopt;
        return trimmed(cellText(row, at));
    };
    // Starts from the saved index each time, so when several properties apply the last code
    // replaces the earlier ones instead of adding to them.
    auto setFont = [&](std::string_view code) {
        setCellProperty(row, column, CellProperty::LogicalFontIndex, Value::integer(fontindex_change(saved, code)));
    };
    // The message holds both property and value, and configurationFault shows the same text once
    // per list, so moving the mouse over the column does not repeat it.
    auto missing = [&](const std::string& property, const std::string& v, const std::string& holds) {
        const std::string shown = "THIS." + rt::upperAscii(property);
        configurationFault("Property " + shown + " contains the value \"" + v + "\".  " +
                               (holds.empty()
                                    ? std::string("This is not the name of a column of the list.")
                                    : "This should be the name of the column (LVI.LV_CNAME) that holds " + holds + "."),
                           v);
    };

    if (const std::string p = "_PATHFNAME_" + name; rt::objectHasProperty(this, p)) {
        const std::string v = trimmed(listPropertyText(*this, p));
        if (const auto t = textOf(v)) {
            // Needs a backslash with something after it: "C:\docs\a.txt" becomes a link,
            // "C:\docs\" and "a.txt" do not.
            const size_t slash = t->rfind('\\');
            if (slash != std::string::npos && slash + 1 < t->size()) {
                setFont(kItalicUnderline);
                link_ = *t;
                linkKind_ = "_PATHFNAME";
            }
        } else {
            missing(p, v, "a FILE path");
        }
    }
    if (const std::string p = "_EMAIL_" + name; rt::objectHasProperty(this, p)) {
        const std::string v = trimmed(listPropertyText(*this, p));
        if (const auto t = textOf(v)) {
            if (t->find('@') != std::string::npos) {
                setFont(kUnderline);
                link_ = containsNoCase(*t, "MAILTO:") ? *t : "mailto:" + *t;
                linkKind_ = "_EMAIL";
            }
        } else {
            missing(p, v, "an E-MAIL address");
        }
    }
    if (const std::string p = "_HTTP_" + name; rt::objectHasProperty(this, p)) {
        const std::string v = trimmed(listPropertyText(*this, p));
        if (const auto t = textOf(v)) {
            setFont(kUnderline);
            // An address that names its scheme (https too) is left as it is.
            link_ = hasScheme(*t) ? *t : "http://" + *t;
            linkKind_ = "_HTTP";
        } else {
            missing(p, v, "a WEB address");
        }
    }
    if (const std::string p = "_HTTPMAP_" + name; rt::objectHasProperty(this, p)) {
        const std::string v = trimmed(listPropertyText(*this, p));
        const std::string address = trimmed(core::globalText("gcMapSearchAddress"));
        if (const auto t = textOf(v)) {
            if (!address.empty()) {
                setFont(kUnderline);
                // Encoding keeps the whole text inside the one q parameter: "Oak & Elm" becomes
                // "Oak%20%26%20Elm", so its "&" cannot start another parameter.
                link_ = address + "?q=" + QUrl::toPercentEncoding(rt::toQString(*t)).toStdString();
                linkKind_ = "_HTTPMAP";
            }
        } else {
            missing(p, v, "");
        }
    }
    // Changes the font only; a link set by an earlier property stays pending.
    if (const std::string p = "_GROW_" + name; rt::objectHasProperty(this, p)) {
        const std::string v = trimmed(listPropertyText(*this, p));
        // A shorter value gives a shorter code and fails the size test, so "0002" is reported;
        // text after the fifth character is ignored.
        const std::string code = v.substr(0, 5);
        bool digits = code.size() == 5;
        for (char ch : code)
            digits = digits && std::isdigit(static_cast<unsigned char>(ch));
        if (!digits)
            configurationFault("Property THIS." + rt::upperAscii(p) + " contains the value \"" + v +
                                   "\".  The first five characters of this property (LVI.LV_VALUE) MUST BE numbers.",
                               v);
        else
            setFont(code);
    }
}

// Called between the Before and After texts of a left click. A path is checked from drive to
// folder to file, so the message names the outermost part that is not there; other kinds go
// straight to opening.
void ole_listview::openPendingLink()
{
    if (link_.empty())
        return;
    const std::string link = link_;
    if (linkKind_ == "_PATHFNAME") {
        // Only a path that starts with a letter and a colon has a drive to test; others, such as a
        // network path, begin with the folder test.
        if (link.size() >= 2 && link[1] == ':' && std::isalpha(static_cast<unsigned char>(link[0]))) {
            const std::string drive = link.substr(0, 2);
            if (!rt::resolveExisting(drive + "\\")) {
                fileProblem("DRIVE  \"" + drive + "\"  is not mapped on this computer.");
                return;
            }
        }
        // For "\a.txt" the part before the last backslash is empty, so the root "\" is tested
        // instead.
        const std::string folder = link.substr(0, link.rfind('\\'));
        if (!rt::folderExists(folder.empty() ? "\\" : folder)) {
            fileProblem("FOLDER \"" + folder + "\"  does not exist.");
            return;
        }
        if (!rt::fileExists(link)) {
            fileProblem("FILE  \"" + link + "\"  does not exist.");
            return;
        }
    }
    // Schemes are case-blind: "HTTPS://" is opened as "https://".
    std::string target = link;
    const size_t colon = target.find(':');
    // Only the part before the first colon is lowered, since the rest of an address may depend on
    // case. In a file path that colon would belong to the drive.
    if (linkKind_ != "_PATHFNAME" && colon != std::string::npos)
        for (size_t i = 0; i < colon; ++i)
            target[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(target[i])));
    // Only a RuntimeError becomes a message; any other exception leaves the click handler before
    // its After text runs.
    try {
        core::shell_exec(target);
    } catch (const rt::RuntimeError& e) {
        // A link from the list's data that may not be opened: say so, open nothing.
        fileProblem(e.what());
    }
}

} // namespace kw::lists
