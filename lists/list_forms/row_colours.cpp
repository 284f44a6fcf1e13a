/*
 * Reads the colours named by a row's text and paints the rows with them. The painter asks its
 * callback for each row's text, the parser tries the RGB form first and then a letter pair, and a
 * text that fits neither yields no colours. Both halves must be readable, so a row is never given
 * only a foreground or only a background.
 */
#include "lists/list_forms/row_colours.h"

#include "classes/base_controls/lst_base.h"

#include <QFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kw::lists {

namespace {

std::optional<QColor> letterColour(QString code)
{
    code = code.trimmed().toUpper();
    // The brightness marks are noted and then removed, so they may stand anywhere in the code:
    // "+GR" reads the same as "GR+".
    const bool bright = code.contains('+') || code.contains('*');
    code.remove('+');
    code.remove('*');
    // N and W are handled apart because the adding below cannot produce them: bright N is a grey,
    // and plain W is 192 where three summed parts would give 128.
    if (code == "N")
        return bright ? QColor(128, 128, 128) : QColor(0, 0, 0);
    if (code == "W")
        return bright ? QColor(255, 255, 255) : QColor(192, 192, 192);
    // Without this test an empty code would pass through the loop and come out black.
    if (code.isEmpty())
        return std::nullopt;
    // B, G and R add up.
    int r = 0, g = 0, b = 0;
    for (QChar c : code) {
        if (c == 'R')
            r = 1;
        else if (c == 'G')
            g = 1;
        else if (c == 'B')
            b = 1;
        else
            return std::nullopt;
    }
    // "GR+" gives 255, 255, 0 and plain "B" gives 0, 0, 128. A repeated letter changes nothing,
    // but an unknown one rejects the whole code.
    const int on = bright ? 255 : 128;
    return QColor(r * on, g * on, b * on);
}

} // namespace

std::optional<RowColours> parseRowColours(std::string_view textIn)
{
    const QString text = QString::fromLatin1(textIn.data(), static_cast<qsizetype>(textIn.size())).trimmed();
    static const QRegularExpression rgb(QStringLiteral(R"(^RGB\s*\(([^)]*)\)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = rgb.match(text); m.hasMatch()) {
        const QStringList parts = m.captured(1).split(',');
        if (parts.size() != 6)
            return std::nullopt;
        int v[6];
        for (int i = 0; i < 6; ++i) {
            bool ok = false;
            // Each part must be a whole number from 0 to 255; a single bad one discards all six.
            v[i] = parts[i].trimmed().toInt(&ok);
            if (!ok || v[i] < 0 || v[i] > 255)
                return std::nullopt;
        }
        return RowColours{QColor(v[0], v[1], v[2]), QColor(v[3], v[4], v[5])};
    }
    // The first pair of a colour list is the one a row shows.
    const QString pair = text.section(',', 0, 0);
    // Only the text before the first comma is searched, so "W+/B,N/W" gives bright white on blue.
    const int slash = pair.indexOf('/');
    if (slash < 0)
        return std::nullopt;
    const std::optional<QColor> fore = letterColour(pair.left(slash));
    const std::optional<QColor> back = letterColour(pair.mid(slash + 1));
    if (!fore || !back)
        return std::nullopt;
    return RowColours{*fore, *back};
}

// The font is set for the whole list even when no row names a colour. Call this after the rows are
// filled, since it colours only the items present at that moment.
void paintRowColours(classes::lst_base& list, const std::function<std::string(int)>& colourCell)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    font.setBold(true);
    list.setFont(font);
    for (int r = 1; r <= list.listCount(); ++r) {
        const std::optional<RowColours> colours = parseRowColours(colourCell(r));
        if (!colours)
            continue;
        // Rows count from 1 for the callback, but the tree's items count from 0.
        QTreeWidgetItem* item = list.topLevelItem(r - 1);
        for (int c = 0; c < list.columnCount(); ++c) {
            item->setForeground(c, colours->fore);
            item->setBackground(c, colours->back);
        }
    }
}

} // namespace kw::lists
