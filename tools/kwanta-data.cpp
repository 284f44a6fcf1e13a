// kwanta-data: tables to and from their JSON text form.
//
//   kwanta-data dump FILE            one JSON object per row, plus "_deleted"
//   kwanta-data dump --source FILE   the source form that `load` reads
//   kwanta-data load SOURCE.json OUT
//   kwanta-data install SRC_DIR PROGRAM_FOLDER
//   kwanta-data run [--home FOLDER] [--vendor V_ID] [--answers N,...] FILE|-
//                                    stored code on the program's runtime
//                                    (tools/run/run_stored_code.h)
//
// Source form: {"fields": [{"name", "type", "width", "decimals", "null"}...],
// "rows": [[...]...], "deleted": [record numbers]}. Values: text, numbers,
// true/false, "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS", null; general, blob and
// varbinary fields as base64. Table text is Windows-1252; JSON is UTF-8.
// install also reads rows files, <table>.<part>.rows.json beside a table's
// source, holding only {"rows": [...]}: their rows follow the table's. A row
// may also be an object naming the fields it sets; the others stay blank.
#include "runtime/table/field_convert.h"
#include "runtime/table/table_file.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "tools/run/run_options.h"
#include "tools/run/run_stored_code.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace kw::rt;

namespace {

bool isBytesType(char t) { return t == 'G' || t == 'W' || t == 'Q' || t == 'P'; }

QJsonValue toJson(const FieldDef& f, const Value& v)
{
    if (v.isNull())
        return QJsonValue(QJsonValue::Null);
    if (isBytesType(f.type)) {
        const std::string& b = v.text();
        return QString::fromLatin1(QByteArray(b.data(), static_cast<qsizetype>(b.size())).toBase64());
    }
    switch (v.kind()) {
    case ValueKind::Character: {
        std::string s = v.text();
        if (f.type == 'C')
            s.erase(s.find_last_not_of(' ') + 1); // the width pads it again
        return QString::fromStdString(cp1252ToUtf8(s));
    }
    case ValueKind::Integer: return v.integerValue();
    case ValueKind::Currency: return static_cast<double>(v.currencyUnits()) / 10000.0;
    case ValueKind::Numeric: return v.number();
    case ValueKind::Date: return QString::fromStdString(isoDate(v.julianDay()));
    case ValueKind::DateTime: return QString::fromStdString(isoDateTime(v.dateTimeMs()));
    case ValueKind::Logical: return v.logical();
    default: return QJsonValue(QJsonValue::Null);
    }
}

// QJsonObject sorts its keys; rows keep the table's field order by hand.
QByteArray compact(const QJsonValue& v)
{
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

void writeOut(const QByteArray& bytes) { std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout); }

int dump(const std::string& path, bool source)
{
    auto t = TableFile::open(path, OpenMode::Shared, true);
    for (const auto& w : t->warnings())
        std::fprintf(stderr, "kwanta-data: %s\n", w.c_str());
    if (source) {
        writeOut("{\n \"fields\": [");
        for (int i = 0; i < t->fieldCount(); ++i) {
            const FieldDef& f = t->fieldDef(i);
            QJsonObject o{{"name", QString::fromStdString(f.name)},
                          {"type", QString(QChar(f.type))},
                          {"width", f.width},
                          {"decimals", f.decimals},
                          {"null", f.nullable}};
            writeOut((i ? ",\n  " : "\n  ") + QJsonDocument(o).toJson(QJsonDocument::Compact));
        }
        writeOut("\n ],\n \"rows\": [");
    }
    QJsonArray deleted;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->go(n);
        QByteArray line = source ? "[" : "{";
        for (int i = 0; i < t->fieldCount(); ++i) {
            const FieldDef& f = t->fieldDef(i);
            if (i)
                line += ',';
            if (!source)
                line += compact(QString::fromStdString(f.name)) + ':';
            line += compact(toJson(f, t->value(i)));
        }
        if (source) {
            line += ']';
            if (t->deleted())
                deleted.append(static_cast<qint64>(n));
            writeOut((n > 1 ? ",\n  " : "\n  ") + line);
        } else {
            line += QByteArray(",\"_deleted\":") + (t->deleted() ? "true" : "false") + "}\n";
            writeOut(line);
        }
    }
    if (source) {
        writeOut("\n ]");
        if (!deleted.isEmpty())
            writeOut(",\n \"deleted\": " + QJsonDocument(deleted).toJson(QJsonDocument::Compact));
        writeOut("\n}\n");
    }
    return 0;
}

[[noreturn]] void badSource(const QString& where, const QString& why)
{
    throw RuntimeError(err::InvalidArgument, (where + ": " + why).toStdString());
}

Value fromJson(const QJsonValue& j, const FieldDef& f, const QString& where)
{
    if (j.isNull() || j.isUndefined())
        return Value::null();
    if (isBytesType(f.type)) {
        if (!j.isString())
            badSource(where, "base64 text expected");
        const auto r = QByteArray::fromBase64Encoding(j.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            badSource(where, "invalid base64");
        return Value::character(std::string(r.decoded.constData(), static_cast<size_t>(r.decoded.size())));
    }
    Value v;
    if (j.isString())
        v = Value::character(utf8ToCp1252(j.toString().toStdString()));
    else if (j.isBool())
        v = Value::logical(j.toBool());
    else if (j.isDouble())
        v = (f.type == 'Y') ? Value::currency(std::llround(j.toDouble() * 10000.0)) : Value::numeric(j.toDouble());
    else
        badSource(where, "a value must be text, a number, true, false or null");
    bool lossy = false;
    Value c = convertForField(v, f, lossy);
    if (lossy)
        badSource(where, "value does not fit the field's type");
    return c;
}

QJsonObject readSource(const QString& sourcePath)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(err::FileNotFound, "File '" + sourcePath.toStdString() + "' does not exist");
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &perr);
    if (doc.isNull())
        badSource(sourcePath, "invalid JSON at offset " + QString::number(perr.offset) + ": " + perr.errorString());
    if (!doc.isObject())
        badSource(sourcePath, "a JSON object expected");
    return doc.object();
}

// A row is a list of every field's value in order, or an object naming the
// fields it sets (case does not matter); the fields it leaves out stay blank.
void appendRows(TableFile& t, const QJsonArray& rows, const QString& sourcePath)
{
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString at = sourcePath + " row " + QString::number(r + 1);
        QJsonArray row;
        std::vector<bool> given(static_cast<size_t>(t.fieldCount()), true);
        if (rows.at(r).isObject()) {
            const QJsonObject named = rows.at(r).toObject();
            QMap<QString, int> index;
            for (int i = 0; i < t.fieldCount(); ++i)
                index.insert(QString::fromStdString(t.fieldDef(i).name).toUpper(), i);
            for (int i = 0; i < t.fieldCount(); ++i)
                row.append(QJsonValue());
            std::fill(given.begin(), given.end(), false);
            for (auto it = named.begin(); it != named.end(); ++it) {
                const auto found = index.constFind(it.key().toUpper());
                if (found == index.constEnd())
                    badSource(at, "no field " + it.key());
                row[*found] = it.value();
                given[static_cast<size_t>(*found)] = true;
            }
        } else {
            row = rows.at(r).toArray();
            if (row.size() != t.fieldCount())
                badSource(sourcePath, "row " + QString::number(r + 1) + " has " + QString::number(row.size()) +
                                          " values for " + QString::number(t.fieldCount()) + " fields");
        }
        t.appendBlank();
        for (int i = 0; i < t.fieldCount(); ++i) {
            if (!given[static_cast<size_t>(i)])
                continue;
            const QString where = at + " field " + QString::fromStdString(t.fieldDef(i).name);
            const Value v = fromJson(row.at(i), t.fieldDef(i), where);
            if (v.isNull() && !t.fieldDef(i).nullable)
                badSource(where, "null in a field that does not accept it");
            if (!t.setValue(i, v))
                badSource(where, "value does not fit the field's width");
        }
    }
}

// A table from its source, with the rows of its fragments (`<table>.<part>.
// rows.json`, holding only {"rows": [...]}) after its own, in the order given.
void load(const QString& sourcePath, const std::string& out, const QStringList& fragments = {})
{
    const QJsonObject root = readSource(sourcePath);
    std::vector<FieldDef> defs;
    for (const auto& fj : root.value("fields").toArray()) {
        const QJsonObject o = fj.toObject();
        FieldDef f;
        f.name = o.value("name").toString().toStdString();
        const QString type = o.value("type").toString();
        if (type.size() != 1)
            badSource(sourcePath, "field " + o.value("name").toString() + " needs a one-letter type");
        f.type = type.toUpper().at(0).toLatin1();
        f.width = o.value("width").toInt(0);
        f.decimals = o.value("decimals").toInt(0);
        f.nullable = o.value("null").toBool(false);
        defs.push_back(f);
    }
    if (defs.empty())
        badSource(sourcePath, "no fields");
    QDir().mkpath(QFileInfo(QString::fromStdString(out)).absolutePath());
    auto t = TableFile::create(out, defs);
    appendRows(*t, root.value("rows").toArray(), sourcePath);
    const uint32_t ownRows = t->recordCount();
    for (const auto& d : root.value("deleted").toArray()) {
        const auto n = d.toInteger(0);
        if (n < 1 || n > ownRows)
            badSource(sourcePath, "deleted record " + QString::number(n) + " does not exist");
        t->go(static_cast<uint32_t>(n));
        t->setDeleted(true);
    }
    for (const QString& f : fragments) {
        const QJsonObject part = readSource(f);
        for (auto it = part.begin(); it != part.end(); ++it)
            if (it.key() != "rows")
                badSource(f, "a rows file holds only \"rows\", not \"" + it.key() + "\"");
        if (!part.value("rows").isArray())
            badSource(f, "\"rows\" must be a list of rows");
        appendRows(*t, part.value("rows").toArray(), f);
    }
    t->flush();
    t->close();
}

// Every table source becomes a table at the same relative place; every folder
// is made (empty ones are kept in git by a .keep file, which is not copied);
// any other file (pictures, templates) is copied as it is. A table source
// <table>.json may be completed by rows files <table>.<part>.rows.json
// beside it (each subsystem adds its rows in one of its own), whose rows
// follow the table's own in the order of their file names.
int install(const QString& srcArg, const QString& folderArg)
{
    const QString srcDir = QFileInfo(srcArg).absoluteFilePath();
    const QString folder = QFileInfo(folderArg).absoluteFilePath();
    if (!QFileInfo(srcDir).isDir())
        throw RuntimeError(err::FileNotFound, "Folder '" + srcDir.toStdString() + "' does not exist");
    const QDir base(srcDir);
    if (!QDir().mkpath(folder))
        throw RuntimeError(err::IoFailure, "Cannot make folder '" + folder.toStdString() + "'");
    QStringList sources, others, folders;
    QDirIterator it(srcDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            folders << path;
        else if (info.suffix().compare("json", Qt::CaseInsensitive) == 0)
            sources << path;
        else if (info.fileName() != ".keep")
            others << path;
    }
    sources.sort();
    // Rows files by the table source they complete.
    QMap<QString, QStringList> fragments;
    QStringList tables;
    for (const auto& s : sources) {
        const QFileInfo info(s);
        const QString name = info.fileName();
        if (!name.endsWith(".rows.json", Qt::CaseInsensitive)) {
            tables << s;
            continue;
        }
        const qsizetype dot = name.indexOf('.');
        if (dot <= 0 || dot + 1 >= name.size() - qsizetype(sizeof(".rows.json") - 1))
            badSource(s, "a rows file is named <table>.<part>.rows.json");
        const QString table = info.dir().filePath(name.left(dot) + ".json");
        fragments[table] << s;
    }
    for (auto it = fragments.begin(); it != fragments.end(); ++it)
        if (!tables.contains(it.key()))
            badSource(it.value().front(),
                      "there is no table source " + QFileInfo(it.key()).fileName() + " for these rows");
    for (const auto& d : folders) {
        const QString out = QDir(folder).filePath(base.relativeFilePath(d));
        if (!QDir().mkpath(out))
            throw RuntimeError(err::IoFailure, "Cannot make folder '" + out.toStdString() + "'");
    }
    for (const auto& s : tables) {
        QString rel = base.relativeFilePath(s);
        rel.chop(5);
        load(s, QDir(folder).filePath(rel + ".dbf").toStdString(), fragments.value(s));
    }
    for (const auto& f : others) {
        const QString out = QDir(folder).filePath(base.relativeFilePath(f));
        QFile::remove(out);
        if (!QFile::copy(f, out))
            throw RuntimeError(err::IoFailure, "Cannot copy '" + f.toStdString() + "' to '" + out.toStdString() + "'");
    }
    std::printf("%lld tables written to %s\n", static_cast<long long>(tables.size()), folder.toLocal8Bit().constData());
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: kwanta-data dump [--source] FILE\n"
                 "       kwanta-data load SOURCE.json OUT\n"
                 "       kwanta-data install SRC_DIR PROGRAM_FOLDER\n"
                 "       %s\n",
                 kw::tools::kRunUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "run")
        return kw::tools::runStoredCode(argc, argv, {args.begin() + 1, args.end()});
    try {
        if (args.size() == 2 && args[0] == "dump")
            return dump(args[1], false);
        if (args.size() == 3 && args[0] == "dump" && args[1] == "--source")
            return dump(args[2], true);
        if (args.size() == 3 && args[0] == "load") {
            load(QString::fromStdString(args[1]), args[2]);
            return 0;
        }
        if (args.size() == 3 && args[0] == "install")
            return install(QString::fromStdString(args[1]), QString::fromStdString(args[2]));
        return usage();
    } catch (const RuntimeError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "kwanta-data: error %d: %s\n", e.number(), e.what());
        return 1;
    }
}
