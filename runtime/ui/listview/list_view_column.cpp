/*
 * Keeps a column's settings and passes their changes on to the list. The setters of the header,
 * sources and defaults check the value where a check applies, store it and then, except for the
 * tool tip, report through `ListViewColumn::changed` which kind of thing changed. A refused value
 * throws before it is stored, so the old one stays in force. Position is kept by the list, as is
 * the width while the column is visible; a hidden column keeps its own width until it is shown
 * again. The three helper objects are children of the column and are deleted with it.
 */
#include "runtime/ui/listview/list_view_column.h"

#include "runtime/store/globals.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/listview/list_view_fonts.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

namespace kw::rt {

namespace {

// Sources are compiled once, when they are set, so that a text that is no
// expression is refused then; names in them bind when a row is read.
CompiledExpr compileSource(const QString& expression)
{
    // Blank text gives an invalid expression instead of a syntax error, which is how a source is
    // cleared.
    const std::string text = fromQString(expression.trimmed());
    if (text.empty())
        return {};
    // A parser of its own each time: it reads the switches of the runtime
    // installed now (dates in the text), which may not be the first one.
    Globals none;
    const Evaluator parser(none);
    return parser.compile(text);
}

// No separate copy of the text is kept: the getters read it back from the compiled expression, so
// blanks around the text first given are gone.
QString sourceText(const CompiledExpr& e) { return e.valid() ? toQString(e.source()) : QString(); }

void checkContentType(int type)
{
    // Relies on the three types being consecutive: 0 and 4 both throw.
    if (type < kContentText || type > kContentTextAndPicture)
        throw RuntimeError(err::InvalidArgument, "Content type " + std::to_string(type) + " is not 1, 2 or 3");
}

} // namespace

void checkPictureSlot(int slot)
{
    // Zero passes, as it stands for no picture; -1 throws.
    if (slot < 0 || slot > ListView::kPictureSlots)
        throw RuntimeError(err::InvalidArgument, "Picture index " + std::to_string(slot) + " is out of range");
}

void checkLogicalFont(int index)
{
    // Unlike a picture slot, a font has no value for none, so 0 is refused too.
    if (index < 1 || index > kLogicalFontCount)
        throw RuntimeError(err::InvalidArgument, "Logical font " + std::to_string(index) + " is out of range");
}

// ---------------------------------------------------------------- header

ListViewColumnHeader::ListViewColumnHeader(ListViewColumn* column) : QObject(column), column_(column)
{
    // Matches the first part of stored paths such as "ColumnHeader.Text", so the name has to stay
    // as it is.
    setObjectName(QStringLiteral("ColumnHeader"));
}

void ListViewColumnHeader::setText(const QString& text)
{
    text_ = text;
    column_->changed(ListViewColumn::Change::Header);
}

void ListViewColumnHeader::setContentType(int type)
{
    checkContentType(type);
    contentType_ = type;
    column_->changed(ListViewColumn::Change::Header);
}

void ListViewColumnHeader::setPictureIndex(int slot)
{
    checkPictureSlot(slot);
    picture_ = slot;
    column_->changed(ListViewColumn::Change::Header);
}

void ListViewColumnHeader::setForeColor(const QColor& c)
{
    fore_ = c;
    column_->changed(ListViewColumn::Change::Header);
}

// The list is not told, so a new tip takes effect only when it is next read.
void ListViewColumnHeader::setToolTipText(const QString& text) { toolTip_ = text; }

// ---------------------------------------------------------------- sources

ListViewPropertySources::ListViewPropertySources(ListViewColumn* column) : QObject(column), column_(column)
{
    setObjectName(QStringLiteral("PropertySources"));
}

void ListViewPropertySources::set(CompiledExpr& slot, const QString& expression)
{
    // Compiling comes first: if it throws, the slot keeps its former expression and no change is
    // reported.
    slot = compileSource(expression);
    column_->changed(ListViewColumn::Change::Sources);
}

QString ListViewPropertySources::textSource() const { return sourceText(text_); }
void ListViewPropertySources::setTextSource(const QString& expression) { set(text_, expression); }
QString ListViewPropertySources::foreColorSource() const { return sourceText(fore_); }
void ListViewPropertySources::setForeColorSource(const QString& expression) { set(fore_, expression); }
QString ListViewPropertySources::backColorSource() const { return sourceText(back_); }
void ListViewPropertySources::setBackColorSource(const QString& expression) { set(back_, expression); }

// ---------------------------------------------------------------- defaults

ListViewColumnDefaults::ListViewColumnDefaults(ListViewColumn* column) : QObject(column), column_(column)
{
    setObjectName(QStringLiteral("Defaults"));
}

void ListViewColumnDefaults::setLogicalFontIndex(int index)
{
    checkLogicalFont(index);
    font_ = index;
    column_->changed(ListViewColumn::Change::Cells);
}

void ListViewColumnDefaults::setPictureIndex(int slot)
{
    checkPictureSlot(slot);
    picture_ = slot;
    column_->changed(ListViewColumn::Change::Cells);
}

void ListViewColumnDefaults::setContentType(int type)
{
    checkContentType(type);
    contentType_ = type;
    column_->changed(ListViewColumn::Change::Cells);
}

void ListViewColumnDefaults::setForeColor(const QColor& c)
{
    // An invalid colour is accepted and puts back the state a new column starts in.
    fore_ = c;
    column_->changed(ListViewColumn::Change::Cells);
}

void ListViewColumnDefaults::setBackColor(const QColor& c)
{
    back_ = c;
    column_->changed(ListViewColumn::Change::Cells);
}

// ---------------------------------------------------------------- column

ListViewColumn::ListViewColumn(ListView* list, QObject* parent, int logical)
    : QObject(parent), list_(list), logical_(logical), header_(new ListViewColumnHeader(this)),
      sources_(new ListViewPropertySources(this)), defaults_(new ListViewColumnDefaults(this))
{
}

// Asked of the list each time, so it stays right when another column's move shifts this one.
int ListViewColumn::index() const { return list_->columnIndex(this); }
void ListViewColumn::setIndex(int position) { list_->moveColumn(this, position); }

int ListViewColumn::width() const { return visible_ ? list_->columnWidth(this) : hiddenWidth_; }

void ListViewColumn::setWidth(int pixels)
{
    // -1 passes as the request to fit the content, and 0 passes too; -2 throws.
    if (pixels < -1)
        throw RuntimeError(err::InvalidArgument, "Column width " + std::to_string(pixels) + " is invalid");
    if (!visible_) {
        // The list hears of this width only when the column is shown. Hidden at 120 and then set
        // to 80, the column comes back at 80.
        hiddenWidth_ = pixels;
        return;
    }
    list_->setColumnWidth(this, pixels);
}

void ListViewColumn::setResizable(bool on)
{
    resizable_ = on;
    list_->setColumnResizable(this, on);
}

void ListViewColumn::setVisible(bool on)
{
    // Hiding twice must not get past here, or the remembered width would be replaced by one read
    // from a column already hidden.
    if (on == visible_)
        return;
    // Read while the column is still shown. When it is being shown again, the remembered width is
    // left alone and handed to the list below.
    if (!on)
        hiddenWidth_ = list_->columnWidth(this);
    // Set before the call, so that anything the list asks of the column meanwhile sees the new
    // state.
    visible_ = on;
    list_->setColumnVisible(this, on, hiddenWidth_);
}

void ListViewColumn::setDataType(ColumnDataType t)
{
    dataType_ = t;
    changed(Change::Cells);
}

QString ListViewColumn::dataTypeLetter() const
{
    switch (dataType_) {
    case ColumnDataType::Number: return QStringLiteral("N");
    case ColumnDataType::Date: return QStringLiteral("D");
    // Text shares the final return, which also gives every path a result.
    case ColumnDataType::Text: break;
    }
    return QStringLiteral("C");
}

void ListViewColumn::setDataTypeLetter(const QString& letter)
{
    // " n " is taken as N, while an empty text matches nothing and throws. The message quotes the
    // text as it was given.
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("C"))
        setDataType(ColumnDataType::Text);
    else if (l == QLatin1String("N"))
        setDataType(ColumnDataType::Number);
    else if (l == QLatin1String("D"))
        setDataType(ColumnDataType::Date);
    else
        throw RuntimeError(err::InvalidArgument, "Data type '" + fromQString(letter) + "' is not C, N or D");
}

// The helper objects know only their column; this adds which column it is before the list is told.
void ListViewColumn::changed(Change what) { list_->columnChanged(this, what); }

} // namespace kw::rt
