/*
 * Shared base for the report tests, which mostly write a table and a layout, run a command text
 * through the interpreter and compare what was printed. The interpreter, its work areas and the
 * installed report commands are joined in SetUp, so a derived fixture must call that first, before
 * it uses table() or run(). Files are named relative to the program folder and go through
 * native(). PDF output is turned into pages of plain lines, which lets a test compare wording and
 * order without caring about exact spacing.
 */
#pragma once
// A program folder with an interpreter over its own work areas and the
// report commands installed; small tables and layouts written into it, and
// PDF files read back with pdftotext.
#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/lang/interpreter.h"
#include "runtime/report/report_register.h"
#include "runtime/table/work_areas.h"
#include "support/program_folder_fixture.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kw::test {

using kw::rt::Value;

class ReportTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        in.setWorkAreas(&areas);
        kw::rt::installReportCommands();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the commands go first, then the tables are closed, and the
        // program folder that holds their files comes last.
        kw::rt::removeReportCommands();
        areas.closeAll();
        ProgramFolderTest::TearDown();
    }

    // A table below the program folder, open in the area and selected.
    void table(const std::string& rel, const std::vector<kw::rt::FieldDef>& fields,
               const std::vector<std::vector<Value>>& rows, int area = 1, const std::string& alias = {})
    {
        std::filesystem::create_directories(std::filesystem::path(native(rel)).parent_path());
        auto t = kw::rt::TableFile::create(native(rel), fields);
        for (const auto& row : rows) {
            t->appendBlank();
            // A row may be shorter than the field list, and the fields left over keep their blank
            // value. It must not be longer, as the index is used as the field number.
            for (size_t i = 0; i < row.size(); ++i)
                t->setValue(static_cast<int>(i), row[i]);
        }
        // The file is finished and closed here before the work area opens it by name.
        t->close();
        areas.open(area, native(rel), alias);
        areas.select(area);
    }

    void layout(const std::string& rel, const std::string& text) { put(native(rel), text); }

    // Errors are not caught, so a RuntimeError reaches the test that called.
    Value run(const std::string& program)
    {
        std::vector<Value> none;
        return in.runProgram(program, none, "REPORTPRG");
    }

    // The text of a PDF page by page (pdftotext -layout), each line with
    // its runs of blanks made one and its ends trimmed, empty lines left out.
    static std::vector<std::vector<std::string>> pdfPages(const std::string& nativePath)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QString::fromStdString(nativePath), QStringLiteral("-")});
        // The failure comes back as a page holding the error text, so the comparison in the test
        // shows the reason. It also covers a pdftotext that could not be started or took over 30
        // seconds.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {{"pdftotext failed: " + p.readAllStandardError().toStdString()}};
        const std::string text = p.readAllStandardOutput().toStdString();
        std::vector<std::vector<std::string>> pages;
        std::stringstream pagesIn(text);
        std::string page;
        // pdftotext ends each page with a form feed, so splitting there gives one string per page.
        while (std::getline(pagesIn, page, '\f')) {
            std::vector<std::string> lines;
            std::stringstream linesIn(page);
            std::string line;
            while (std::getline(linesIn, line)) {
                std::string squeezed;
                for (char c : line) {
                    if (c == ' ' && (squeezed.empty() || squeezed.back() == ' '))
                        continue;
                    squeezed += c;
                }
                while (!squeezed.empty() && squeezed.back() == ' ')
                    squeezed.pop_back();
                if (!squeezed.empty())
                    lines.push_back(squeezed);
            }
            pages.push_back(std::move(lines));
        }
        // Only empty pages at the end are dropped. One in the middle stays, so that an index still
        // matches its page number.
        while (!pages.empty() && pages.back().empty())
            pages.pop_back();
        return pages;
    }

    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\n";
        return s;
    }

    kw::rt::SettingsGuard keepSettings;
    kw::rt::Globals g;
    kw::rt::ProcedureRegistry reg;
    kw::rt::WorkAreas areas;
    // Comes last because it is built from g and reg, which must exist before it and outlive it.
    kw::rt::Interpreter in{g, reg};
};

inline Value text(const char* s) { return Value::character(s); }
inline Value num(double v, int decimals = 0) { return Value::numeric(v, decimals); }

} // namespace kw::test
