/*
 * Moves rows between a work area and text files (fixed-width, delimited or comma-separated), and
 * copies the rows of a scan to another table. Writing gathers the whole text in memory, field by
 * field, and only then touches the target file. Reading goes the other way in stages: the file is
 * cut into lines and columns, the pieces are converted into a table in memory, and that table is
 * opened in a free work area and appended from there. Both directions choose their fields through
 * the same list, so its order is the column order.
 */
#include "runtime/table/text_copy.h"

#include "runtime/table/dbf_format.h"
#include "runtime/table/field_convert.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QFile>

#include <algorithm>
#include <QSaveFile>

namespace kw::rt {

namespace {

// Without names, every field except the memo types is taken, in table order. With names, the
// caller's order and any repeats are kept, and an unknown name raises an error before any file is
// read or written.
std::vector<int> fieldList(const WorkArea& area, const std::vector<std::string>& names)
{
    std::vector<int> out;
    const TableFile& t = area.table();
    if (names.empty()) {
        for (int i = 0; i < t.fieldCount(); ++i)
            if (!isMemoType(t.fieldDef(i).type))
                out.push_back(i);
        return out;
    }
    for (const std::string& n : names) {
        const int i = t.fieldIndex(n);
        if (i < 0)
            throw RuntimeError(err::FieldNotFound, "Field '" + n + "' is not found");
        out.push_back(i);
    }
    return out;
}

// The value as text, as the text formats write it.
std::string plainText(const Value& v)
{
    // A null and an empty text come out alike: blanks in SDF, and in delimited text an empty pair
    // of delimiters for a quoted type or nothing for the others.
    if (v.isNull())
        return {};
    FieldDef text;
    text.type = 'C';
    bool lossy = false;
    const Value t = convertForField(v, text, lossy);
    return t.isCharacter() ? t.text() : std::string();
}

// The result has exactly the field's width, because SDF columns are found by position alone. The
// number 42 in an integer field of width 4 becomes two blanks and 42, while the text AB becomes AB
// and two blanks.
std::string sdfField(const FieldDef& f, const Value& v)
{
    const size_t w = static_cast<size_t>(f.width);
    std::string s;
    if ((f.type == 'N' || f.type == 'F') && v.isNumber()) {
        // The formatter writes straight into the string's storage, so the string must have its
        // full width first.
        s.assign(w, ' ');
        formatNumericText(v.number(), f.width, f.decimals, s.data());
        return s;
    }
    s = plainText(v);
    if (v.isNumber()) { // I, B, Y: right-aligned in the width
        if (s.size() < w)
            s.insert(0, w - s.size(), ' ');
    }
    s.resize(w, ' ');
    return s;
}

// Only types C, V and Q are quoted and lose their trailing blanks; a delimiter of 0 turns quoting
// off. A delimiter inside the text is doubled, which splitLine undoes: with a double quote, a"b is
// written as "a""b".
std::string delimitedField(const FieldDef& f, const Value& v, char delim)
{
    std::string s = plainText(v);
    const bool quoted = f.type == 'C' || f.type == 'V' || f.type == 'Q';
    if (!quoted || delim == 0)
        return quoted ? trimmedRight(s) : s;
    std::string out(1, delim);
    for (char c : trimmedRight(s)) {
        out += c;
        if (c == delim)
            out += c;
    }
    out += delim;
    return out;
}

// Splits one line into columns; a delimited text may hold the separator and
// the doubled delimiter.
std::vector<std::string> splitLine(const std::string& line, char delim, char sep)
{
    std::vector<std::string> cols;
    std::string cur;
    size_t i = 0;
    bool quotedCol = false;
    // The position just past the end counts as a separator, so the last column is stored too. The
    // line "a," therefore gives two columns, "a" and an empty one, and an empty line gives one.
    while (i <= line.size()) {
        if (i == line.size() || line[i] == sep) {
            // Blanks inside delimiters are data and stay; an undelimited column loses its trailing
            // ones.
            cols.push_back(quotedCol ? cur : trimmedRight(cur));
            cur.clear();
            quotedCol = false;
            ++i;
            if (i > line.size())
                break;
            continue;
        }
        // A delimiter opens a quoted text only when nothing but blanks precedes it in the column,
        // and those blanks are dropped. Further in, as in 5"x, it is an ordinary character.
        if (delim != 0 && line[i] == delim && cur.find_first_not_of(' ') == std::string::npos) {
            cur.clear();
            quotedCol = true;
            ++i;
            while (i < line.size()) {
                if (line[i] == delim) {
                    if (i + 1 < line.size() && line[i + 1] == delim) {
                        cur += delim;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cur += line[i++];
            }
            while (i < line.size() && line[i] != sep)
                ++i; // anything after the closing delimiter is not part of the text
            continue;
        }
        cur += line[i++];
    }
    return cols;
}

std::vector<std::string> readLines(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.exists())
        throw RuntimeError(err::FileNotFound, "File '" + path + "' does not exist");
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(err::ReadError, "Error reading file '" + path + "'");
    const QByteArray all = f.readAll();
    std::vector<std::string> lines;
    std::string cur;
    for (char c : all) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r')
                cur.pop_back();
            lines.push_back(std::move(cur));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is gathered.
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last line without a line feed still counts, but an end-of-file mark standing alone is not
    // a row; the check after this one removes it when a line feed follows it.
    if (!cur.empty() && cur != "\x1A")
        lines.push_back(std::move(cur));
    if (!lines.empty() && lines.back() == "\x1A")
        lines.pop_back();
    return lines;
}

} // namespace

uint32_t copyToText(WorkArea& area, const std::string& path, const TextCopyOptions& o)
{
    const std::vector<int> fields = fieldList(area, o.fields);
    const TableFile& t = area.table();
    const char delim = o.format == TextFormat::Csv ? '"' : o.delimiter;
    const char sep = o.format == TextFormat::Csv ? ',' : o.separator;
    std::string out;
    if (o.format == TextFormat::Csv) {
        for (size_t k = 0; k < fields.size(); ++k) {
            if (k)
                out += sep;
            std::string n = t.fieldDef(fields[k]).name;
            // The cast to unsigned char matters: tolower is undefined for negative values, which
            // bytes above 127 have where char is signed.
            for (auto& c : n)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out += n;
        }
        out += "\r\n";
    }
    const uint32_t n = scanRows(area, o.scope, [&] {
        for (size_t k = 0; k < fields.size(); ++k) {
            const FieldDef& f = t.fieldDef(fields[k]);
            const Value v = area.value(fields[k]);
            if (o.format == TextFormat::Sdf) {
                out += sdfField(f, v);
            } else {
                if (k)
                    out += sep;
                out += delimitedField(f, v, delim);
            }
        }
        out += "\r\n";
        return true;
    });
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size()) || !f.commit())
        throw RuntimeError(err::IoFailure, "Cannot write file '" + path + "'");
    return n;
}

// Works in two passes: the scan applies the scope and notes record numbers, then copyTo takes just
// the rows whose number was noted.
uint32_t copyToTable(WorkArea& area, const std::string& path, const std::vector<std::string>& fields,
                     const ScanScope& scope)
{
    std::vector<uint32_t> rows;
    scanRows(area, scope, [&] {
        rows.push_back(area.recno());
        return true;
    });
    // The binary search in the predicate needs ascending numbers, whatever order the scan visited
    // the rows in.
    std::sort(rows.begin(), rows.end());
    CopyOptions o;
    o.fields = fields;
    o.skipDeleted = false; // the scan has already left out what is hidden
    o.predicate = [&rows](const TableFile& row) { return std::binary_search(rows.begin(), rows.end(), row.recno()); };
    const uint32_t n = copyTo(area.table(), path, o);
    area.goEof();
    return n;
}

uint32_t appendFromText(WorkArea& area, const std::string& path, const TextCopyOptions& o)
{
    std::vector<int> fields = fieldList(area, o.fields);
    std::vector<std::string> lines = readLines(path);
    const char delim = o.format == TextFormat::Csv ? '"' : o.delimiter;
    const char sep = o.format == TextFormat::Csv ? ',' : o.separator;
    const TableFile& t = area.table();

    // Which field each column fills (-1: none).
    std::vector<int> columns(fields.begin(), fields.end());
    size_t first = 0;
    if (o.format == TextFormat::Csv) {
        columns.clear();
        if (lines.empty())
            return 0;
        // The header line decides where each column goes, whatever the order of the field list.
        // With NAME as field 0 and AGE as field 1, the header "age,x,name" gives 1, -1, 0; names
        // that are unknown or not listed are skipped.
        for (const std::string& name : splitLine(lines[0], delim, sep)) {
            const int i = t.fieldIndex(trimmedRight(name));
            const bool listed = std::find(fields.begin(), fields.end(), i) != fields.end();
            columns.push_back(i >= 0 && listed ? i : -1);
        }
        first = 1;
    }

    // The rows are staged in a table of the target's fields, so that the FOR
    // condition reads them by the target's field names.
    std::vector<FieldDef> defs;
    // Maps a field index of the target to its index in the staging table. Columns 2, -1, 0 stage
    // two fields: target field 2 becomes 0 and target field 0 becomes 1.
    std::vector<int> stageIndex(static_cast<size_t>(t.fieldCount()), -1);
    for (int c : columns) {
        // A field named twice is staged once; both columns then write to it and the later one
        // stays.
        if (c < 0 || stageIndex[static_cast<size_t>(c)] >= 0)
            continue;
        FieldDef d = t.fieldDef(c);
        // Offset and bit numbers describe the field's place in the target's record, not in the
        // staging table's.
        d.offset = 0;
        d.nullBit = d.varLengthBit = -1;
        stageIndex[static_cast<size_t>(c)] = static_cast<int>(defs.size());
        defs.push_back(d);
    }
    if (defs.empty())
        return 0;
    auto stage = TableFile::createInMemory(defs);
    for (size_t l = first; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        if (line.empty())
            continue;
        stage->appendBlank();
        if (o.format == TextFormat::Sdf) {
            size_t at = 0;
            for (int c : columns) {
                const FieldDef& f = t.fieldDef(c);
                const size_t w = static_cast<size_t>(f.width);
                // A short line yields empty pieces for the fields beyond its end; without the
                // test, substr would throw once the position passes the end. With widths 5 and 3,
                // the seven characters "Ann  42" give "Ann  " and "42".
                const std::string piece = at < line.size() ? line.substr(at, w) : std::string();
                at += w;
                bool lossy = false;
                stage->setValue(stageIndex[static_cast<size_t>(c)],
                                convertForField(Value::character(f.type == 'C' ? piece : trimmedRight(piece)), f, lossy));
            }
        } else {
            const std::vector<std::string> cols = splitLine(line, delim, sep);
            // Surplus columns are ignored, and fields without a column keep what the blank record
            // gave them.
            for (size_t k = 0; k < cols.size() && k < columns.size(); ++k) {
                const int c = columns[k];
                if (c < 0)
                    continue;
                bool lossy = false;
                stage->setValue(stageIndex[static_cast<size_t>(c)],
                                convertForField(Value::character(cols[k]), t.fieldDef(c), lossy));
            }
        }
    }
    // Each appendBlank writes the row before it; the last row has no successor and needs this
    // commit.
    stage->commit();

    WorkAreas& areas = area.owner();
    const int stageArea = areas.highestFree();
    WorkArea& staged = areas.attach(stageArea, std::move(stage), "_TEXTSTAGE" + std::to_string(stageArea));
    // Closes the staging area on every way out, including an exception from compiling the
    // condition or from the append.
    struct CloseStage {
        WorkAreas& a;
        int n;
        ~CloseStage()
        {
            // An exception leaving a destructor would end the program, so a failure to close is
            // swallowed.
            try {
                a.close(n);
            } catch (...) {
            }
        }
    } closeStage{areas, stageArea};
    AppendOptions ao;
    ao.skipDeleted = false;
    if (!o.scope.forCondition.empty()) {
        // The condition is compiled again from its text in the staging area, so that its field
        // names refer to the staged row.
        const CompiledExpr cond = staged.compile(o.scope.forCondition.text());
        ao.predicate = [&staged, cond](const TableFile& row) {
            staged.go(row.recno()); // the area stands on the row the copy reads
            return staged.condition(cond);
        };
    }
    return area.appendFrom(staged.table(), ao).appended;
}

} // namespace kw::rt
