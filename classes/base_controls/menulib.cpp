/*
 * Turns an array into shortcut-menu rows, shows them and reports whether a command ran. showmenu
 * checks the array first, closes a menu still open, translates each array row by the number of
 * columns and hands the rows over with the default command. open_ is set while the menu is up, so
 * that the destructor closes the menu only when this object is showing one.
 */
#include "classes/base_controls/menulib.h"

#include "runtime/ui/shortcut_menu.h"
#include "runtime/ui/ui.h"

namespace kw::classes {

using rt::Value;

namespace {

// Only the first column must hold texts, since the prompt comes from it; cells of later columns
// may be of another kind and are sorted out while the rows are built.
bool arrayOfTexts(const Value& v)
{
    if (!v.isArray() || !v.arrayRef())
        return false;
    const rt::ArrayValue& a = *v.arrayRef();
    for (int r = 1; r <= a.rows(); ++r)
        if (!(a.twoDimensional() ? a.at(r, 1) : a.at(r)).isCharacter())
            return false;
    return true;
}

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

} // namespace

menulib::menulib(QWidget* parent, const char* className) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(className));
    hide();
}

menulib::~menulib()
{
    if (open_ && rt::hasUi())
        rt::ui().closePopupMenu();
}

bool menulib::showmenu(const Value& menu, const Value& defaultCommand)
{
    if (!arrayOfTexts(menu) || menu.arrayRef()->rows() == 0)
        return false;
    deactivatemenu();
    const rt::ArrayValue& a = *menu.arrayRef();
    const int cols = a.twoDimensional() ? a.cols() : 1;
    std::vector<rt::ShortcutMenuRow> rows;
    for (int r = 1; r <= a.rows(); ++r) {
        rt::ShortcutMenuRow row;
        row.prompt = textOf(a.twoDimensional() ? a.at(r, 1) : a.at(r));
        // A blank command leaves row.command unset, so the default command applies to that row.
        if (cols == 2) {
            if (const std::string command = textOf(a.at(r, 2)); !blank(command))
                row.command = rt::UiAction(command);
        } else if (cols > 2) {
            // A text is kept as a condition, while a logical true disables the item for good;
            // false or another kind sets no condition.
            const Value& skip = a.at(r, 3);
            if (skip.isCharacter() && !blank(skip.text()))
                row.skipFor = rt::UiCondition(skip.text());
            else if (skip.isLogical() && skip.logical())
                row.skipFor = rt::UiCondition(std::function<bool()>([] { return true; }));
            if (cols > 3)
                row.keyText = textOf(a.at(r, 4));
        }
        rows.push_back(std::move(row));
    }
    const std::string fallback = textOf(defaultCommand);
    const rt::UiAction fallbackAction = blank(fallback) ? rt::UiAction() : rt::UiAction(fallback);
    open_ = true;
    // The destructor of this guard clears open_ on return and also when a command throws.
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{open_};
    return rt::showShortcutMenu(rows, fallbackAction).ran;
}

void menulib::deactivatemenu()
{
    if (rt::hasUi())
        rt::ui().closePopupMenu();
}

} // namespace kw::classes
