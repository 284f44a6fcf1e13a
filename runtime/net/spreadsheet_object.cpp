/*
 * Wraps the throwing spreadsheet writer in methods that answer true or false. Create makes the
 * writer, the other calls go through one guard that turns a RuntimeError into LastError, and Save
 * gives the writer up.
 */
#include "runtime/net/spreadsheet_object.h"

#include "runtime/net/spreadsheet_writer.h"
#include "runtime/os/paths.h"
#include "runtime/ui/bridge_variant.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

namespace kw::rt {

SpreadsheetObject::SpreadsheetObject(QObject* parent) : QObject(parent) {}

SpreadsheetObject::~SpreadsheetObject() = default;

// Clears the last error first, so that LastError tells of the latest call only. A call without a
// writer fails by the same path as an error from the writer.
template <typename F>
bool SpreadsheetObject::step(F f)
{
    lastError_.clear();
    try {
        if (!writer_)
            throw RuntimeError(err::InvalidArgument, "No spreadsheet is being written; Create starts one.");
        f(*writer_);
        return true;
    } catch (const RuntimeError& e) {
        lastError_ = toQString(e.what());
        return false;
    }
}

bool SpreadsheetObject::Create(const QString& file)
{
    // An unsaved earlier workbook is dropped even when the new one cannot be started.
    writer_.reset();
    lastError_.clear();
    try {
        writer_ = std::make_unique<SpreadsheetWriter>(resolveForCreate(fromQString(file)));
        return true;
    } catch (const RuntimeError& e) {
        lastError_ = toQString(e.what());
        return false;
    }
}

bool SpreadsheetObject::SetColumnWidth(int column, double width)
{
    return step([&](SpreadsheetWriter& w) { w.setColumnWidth(column, width); });
}

bool SpreadsheetObject::WriteHeader(int column, const QString& text)
{
    return step([&](SpreadsheetWriter& w) { w.writeHeader(column, fromQString(text)); });
}

bool SpreadsheetObject::WriteCell(int row, int column, const QVariant& value)
{
    return step([&](SpreadsheetWriter& w) { w.writeCell(row, column, fromVariant(value)); });
}

bool SpreadsheetObject::Save()
{
    const bool ok = step([](SpreadsheetWriter& w) { w.save(); });
    // The writer goes after a failed save too, so another attempt has to begin with Create.
    writer_.reset();
    return ok;
}

} // namespace kw::rt
