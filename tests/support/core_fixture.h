#pragma once
// A small program folder in a temporary directory for the table layer's
// tests: the resolver points at it, drives are unmapped, and tables are
// written straight from field lists and rows.
#include "support/program_folder_fixture.h"

#include "runtime/os/paths.h"
#include "runtime/table/table_file.h"
#include "runtime/value/value.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kw::test {

class CoreFolderTest : public ProgramFolderTest {
protected:
    static bool exists(const std::string& nativePath) { return std::filesystem::exists(nativePath); }

    // A table at a native path; rows give one value per field, a row whose
    // extra last value is true is marked deleted.
    static void makeTable(const std::string& nativePath, const std::vector<kw::rt::FieldDef>& fields,
                          const std::vector<std::vector<kw::rt::Value>>& rows)
    {
        std::filesystem::create_directories(std::filesystem::path(nativePath).parent_path());
        auto t = kw::rt::TableFile::create(nativePath, fields);
        for (const auto& row : rows) {
            t->appendBlank();
            for (size_t i = 0; i < fields.size() && i < row.size(); ++i)
                t->setValue(static_cast<int>(i), row[i]);
            if (row.size() > fields.size() && row.back().logical())
                t->setDeleted(true);
        }
        t->flush();
        t->close();
    }

    static kw::rt::FieldDef field(const std::string& name, char type, int width = 0, int decimals = 0)
    {
        kw::rt::FieldDef f;
        f.name = name;
        f.type = type;
        f.width = width;
        f.decimals = decimals;
        return f;
    }

    // Every row of a table as text, fields joined by "|", trailing blanks gone.
    static std::vector<std::string> rowsOf(const std::string& nativePath)
    {
        auto t = kw::rt::TableFile::open(nativePath, kw::rt::OpenMode::Shared, true);
        std::vector<std::string> out;
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            std::string line = t->deleted() ? "*" : "";
            for (int i = 0; i < t->fieldCount(); ++i) {
                if (i)
                    line += "|";
                const kw::rt::Value v = t->value(i);
                std::string s;
                if (v.isCharacter())
                    s = v.text();
                else if (v.isLogical())
                    s = v.logical() ? "T" : "F";
                else if (v.isNumber())
                    s = std::to_string(static_cast<long long>(v.number()));
                s.erase(s.find_last_not_of(' ') + 1);
                line += s;
            }
            out.push_back(line);
        }
        return out;
    }
    static std::vector<std::string> fieldsOf(const std::string& nativePath)
    {
        auto t = kw::rt::TableFile::open(nativePath, kw::rt::OpenMode::Shared, true);
        std::vector<std::string> out;
        for (int i = 0; i < t->fieldCount(); ++i)
            out.push_back(t->fieldDef(i).name + ":" + t->fieldDef(i).type + std::to_string(t->fieldDef(i).width));
        return out;
    }
};

} // namespace kw::test
