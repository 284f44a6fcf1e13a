#pragma once
// A column of the list view and the three objects below it that stored
// definitions assign through property paths ("Width", "ColumnHeader.Text",
// "PropertySources.TextSource", "Defaults.LogicalFontIndex"). Columns are
// children of the list's "Columns" object, named by the column's name.
#include "runtime/expr/evaluator.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace kw::rt {

class ListView;
class ListViewColumn;

// How a column's cells sort and align: text in byte order, left-aligned;
// numbers by value, right-aligned; dates by date.
enum class ColumnDataType { Text, Number, Date };

// Content types of headers and cells: text only, picture only, both.
inline constexpr int kContentText = 1;
inline constexpr int kContentPicture = 2;
inline constexpr int kContentTextAndPicture = 3;

class ListViewColumnHeader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int ContentType READ contentType WRITE setContentType)
    Q_PROPERTY(int PictureIndex READ pictureIndex WRITE setPictureIndex)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QString ToolTipText READ toolTipText WRITE setToolTipText)

public:
    explicit ListViewColumnHeader(ListViewColumn* column);

    const QString& text() const noexcept { return text_; }
    void setText(const QString& text);
    int contentType() const noexcept { return contentType_; }
    void setContentType(int type); // 1, 2 or 3; else invalid argument (11)
    int pictureIndex() const noexcept { return picture_; }
    void setPictureIndex(int slot); // 0 none, 1-4
    // Invalid: the style's header text colour.
    const QColor& foreColor() const noexcept { return fore_; }
    void setForeColor(const QColor& c);
    const QString& toolTipText() const noexcept { return toolTip_; }
    void setToolTipText(const QString& text);

private:
    ListViewColumn* column_;
    QString text_;
    int contentType_ = kContentText;
    int picture_ = 0;
    QColor fore_;
    QString toolTip_;
};

// Expressions over the bound data, evaluated for each row shown. A text
// that does not compile is refused with the syntax error (10).
class ListViewPropertySources : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString TextSource READ textSource WRITE setTextSource)
    Q_PROPERTY(QString ForeColorSource READ foreColorSource WRITE setForeColorSource)
    Q_PROPERTY(QString BackColorSource READ backColorSource WRITE setBackColorSource)

public:
    explicit ListViewPropertySources(ListViewColumn* column);

    QString textSource() const;
    void setTextSource(const QString& expression);
    QString foreColorSource() const;
    void setForeColorSource(const QString& expression);
    QString backColorSource() const;
    void setBackColorSource(const QString& expression);

    // Invalid when the source is empty.
    const CompiledExpr& text() const noexcept { return text_; }
    const CompiledExpr& foreColor() const noexcept { return fore_; }
    const CompiledExpr& backColor() const noexcept { return back_; }

private:
    void set(CompiledExpr& slot, const QString& expression);

    ListViewColumn* column_;
    CompiledExpr text_;
    CompiledExpr fore_;
    CompiledExpr back_;
};

// What a cell shows when it sets nothing of its own.
class ListViewColumnDefaults : public QObject {
    Q_OBJECT
    Q_PROPERTY(int LogicalFontIndex READ logicalFontIndex WRITE setLogicalFontIndex)
    Q_PROPERTY(int PictureIndex READ pictureIndex WRITE setPictureIndex)
    Q_PROPERTY(int ContentType READ contentType WRITE setContentType)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)

public:
    explicit ListViewColumnDefaults(ListViewColumn* column);

    int logicalFontIndex() const noexcept { return font_; }
    void setLogicalFontIndex(int index); // 1-96
    int pictureIndex() const noexcept { return picture_; }
    void setPictureIndex(int slot); // 0 none, 1-4
    int contentType() const noexcept { return contentType_; }
    void setContentType(int type);
    const QColor& foreColor() const noexcept { return fore_; }
    void setForeColor(const QColor& c);
    const QColor& backColor() const noexcept { return back_; }
    void setBackColor(const QColor& c);

private:
    ListViewColumn* column_;
    int font_ = 1;
    int picture_ = 0;
    int contentType_ = kContentTextAndPicture;
    QColor fore_;
    QColor back_;
};

class ListViewColumn : public QObject {
    Q_OBJECT
    // The column's position, 1 to the column count; setting it moves the column.
    Q_PROPERTY(int Index READ index WRITE setIndex)
    // Pixels; -1 fits the column to its content.
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(bool Resizable READ resizable WRITE setResizable)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    // "C" text, "N" number, "D" date.
    Q_PROPERTY(QString DataType READ dataTypeLetter WRITE setDataTypeLetter)
    // The header's picture.
    Q_PROPERTY(int PictureIndex READ pictureIndex WRITE setPictureIndex)

public:
    ListViewColumn(ListView* list, QObject* parent, int logical);

    ListView* list() const noexcept { return list_; }
    // The model column behind it; stays the same when the column moves.
    int logicalIndex() const noexcept { return logical_; }
    QString name() const { return objectName(); }

    int index() const;
    void setIndex(int position);
    int width() const;
    void setWidth(int pixels);
    bool resizable() const noexcept { return resizable_; }
    void setResizable(bool on);
    bool isVisible() const noexcept { return visible_; }
    void setVisible(bool on);
    ColumnDataType dataType() const noexcept { return dataType_; }
    void setDataType(ColumnDataType t);
    QString dataTypeLetter() const;
    void setDataTypeLetter(const QString& letter);
    int pictureIndex() const { return header_->pictureIndex(); }
    void setPictureIndex(int slot) { header_->setPictureIndex(slot); }

    ListViewColumnHeader* header() const noexcept { return header_; }
    ListViewPropertySources* sources() const noexcept { return sources_; }
    ListViewColumnDefaults* defaults() const noexcept { return defaults_; }

    // Told by the objects below the column.
    enum class Change { Header, Cells, Sources };
    void changed(Change what);

private:
    ListView* list_;
    int logical_;
    bool resizable_ = true;
    bool visible_ = true;
    int hiddenWidth_ = 0;
    ColumnDataType dataType_ = ColumnDataType::Text;
    ListViewColumnHeader* header_;
    ListViewPropertySources* sources_;
    ListViewColumnDefaults* defaults_;
};

// Picture slots and logical fonts are checked the same way everywhere.
void checkPictureSlot(int slot);
void checkLogicalFont(int index);

} // namespace kw::rt
