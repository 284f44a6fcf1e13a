#pragma once
// The spreadsheet writer (spreadsheet_writer.h) as an object that code kept
// in data reaches by name. Methods answer false and leave the reason in
// LastError instead of raising an error.
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>

namespace kw::rt {

class SpreadsheetWriter;

class SpreadsheetObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LastError READ lastError)

public:
    explicit SpreadsheetObject(QObject* parent = nullptr);
    ~SpreadsheetObject() override;

    QString lastError() const { return lastError_; }

    // Starts a new workbook for the file (replaced at Save).
    Q_INVOKABLE bool Create(const QString& file);
    Q_INVOKABLE bool SetColumnWidth(int column, double width);
    Q_INVOKABLE bool WriteHeader(int column, const QString& text);
    Q_INVOKABLE bool WriteCell(int row, int column, const QVariant& value);
    Q_INVOKABLE bool Save();

private:
    template <typename F>
    bool step(F f);

    std::unique_ptr<SpreadsheetWriter> writer_;
    QString lastError_;
};

} // namespace kw::rt
