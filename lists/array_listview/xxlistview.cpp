/*
 * Sets up a list box over an array and places a row of sort buttons above its columns. On init it
 * builds the list if asked to, settles the row source and then reads the column settings from
 * global texts. The row source must be settled before the buttons are placed, because each button
 * gets a copy of it and later sorts that array by itself.
 */
#include "lists/array_listview/xxlistview.h"

#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "lists/array_listview/xxlistviewbtn.h"
#include "lists/built/list_build.h"
#include "lists/tagging/current_list.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QStringList>

namespace kw::lists {

namespace {

// Empty parts are kept, so positions stay aligned, and a blank text gives one empty part instead
// of none.
QStringList parts(const std::string& list) { return rt::toQString(rt::trimmed(list)).split(','); }

} // namespace

xxlistview::xxlistview(QWidget* parent, const char* className) : classes::ListBox(parent, className)
{
    setRowSourceType(ArraySource);
}

QString xxlistview::buttonName(int column) const
{
    // For column 3, list 1 gives "xxlistviewbtn3" and list 2 gives "xxlistviewbtn2_3".
    if (listNumber_ == 1)
        return QStringLiteral("xxlistviewbtn%1").arg(column);
    return QStringLiteral("xxlistviewbtn%1_%2").arg(listNumber_).arg(column);
}

void xxlistview::onInit()
{
    if (!arrayId_.trimmed().isEmpty()) {
        makearray(rt::fromQString(arrayId_.trimmed()));
        setRowSource(rt::toQString(currentListName()));
    } else if (rowSource().isEmpty()) {
        setRowSource(rt::toQString(currentListName()));
    }
    countName_ = rt::toQString(rt::trimmed(core::globalText("nv")));
    placeButtons();
    classes::ListBox::onInit();
}

void xxlistview::placeButtons()
{
    const std::string widthText = rt::trimmed(core::globalText("col_width"));
    // One ",1," anywhere switches the whole list to the spacer rules.
    const bool spacers = widthText.find(",1,") != std::string::npos;
    const QStringList widths = parts(widthText);
    const QStringList captions = parts(core::globalText("arr_prompt"));
    const QStringList sorts = parts(core::globalText("col_sort"));
    const int columns = static_cast<int>(widths.size());
    setListColumns(columns);
    setColumnWidths(rt::toQString(widthText));
    QWidget* host = parentWidget();
    if (!host)
        return;
    int offset = 0;
    int real = 0; // captions and sort columns go to the real columns in turn
    for (int i = 1; i <= columns; ++i) {
        const int w = widths[i - 1].trimmed().toInt();
        // With "50,1,80" the middle column comes to 6 and is skipped; the others get buttons 55
        // and 85 wide, the second starting at offset 55.
        const int buttonWidth = w + (spacers ? 5 : 3);
        if (spacers && buttonWidth <= 6)
            continue; // a spacer column
        // Spacer columns are listed here too; a click finds no button under their names and passes
        // over them.
        QStringList others;
        for (int n = 1; n <= columns; ++n)
            if (n != i)
                others << QString::number(n);
        auto* b = new xxlistviewbtn(host, buttonName(i));
        b->setGeometry(x() + offset, y() - 19, buttonWidth, 19);
        offset += buttonWidth;
        // In "50,1,80" the button named for column 3 takes the second caption and second sort
        // entry. A missing entry gives 0, which means no sorting.
        b->setColumn(real < sorts.size() ? sorts[real].trimmed().toInt() : 0);
        b->setArrayName(rowSource());
        b->setListName(objectName());
        b->setOtherButtons(others.join(','));
        b->setCaption(real < captions.size() ? captions[real].trimmed() : QString());
        ++real;
        b->show();
    }
}

} // namespace kw::lists
