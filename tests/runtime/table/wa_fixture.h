#pragma once
// Small tables for the work-area tests: customers and orders in a temporary
// folder, and a private set of work areas per test.
#include "runtime/expr/settings.h"
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "support/error_of.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwtest {

using namespace kw::rt;

inline Value C(const char* s) { return Value::character(s); }
inline Value N(double d) { return Value::numeric(d, 2); }

class WaTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { areas.closeAll(); }

    std::string path(const std::string& name) const
    {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // cst: n_id C(6), name C(20)
    std::string makeCustomers(const std::vector<std::pair<std::string, std::string>>& rows,
                              const std::string& file = "cst.dbf")
    {
        const std::string p = path(file);
        auto t = TableFile::create(p, {{"N_ID", 'C', 6}, {"NAME", 'C', 20}});
        for (const auto& [id, name] : rows) {
            t->appendBlank();
            t->setValue(0, Value::character(id));
            t->setValue(1, Value::character(name));
        }
        t->close();
        return p;
    }

    // hdr: o_id C(6), n_id C(6), total N(10,2), eof_cst L
    std::string makeOrders(const std::vector<std::tuple<std::string, std::string, double>>& rows)
    {
        const std::string p = path("hdr.dbf");
        auto t = TableFile::create(p, {{"O_ID", 'C', 6}, {"N_ID", 'C', 6}, {"TOTAL", 'N', 10, 2}, {"EOF_CST", 'L', 1}});
        for (const auto& [o, n, total] : rows) {
            t->appendBlank();
            t->setValue(0, Value::character(o));
            t->setValue(1, Value::character(n));
            t->setValue(2, Value::numeric(total, 2));
        }
        t->close();
        return p;
    }

    // The record numbers a walk from the top visits.
    static std::vector<uint32_t> walk(WorkArea& a)
    {
        std::vector<uint32_t> out;
        for (a.goTop(); !a.eof(); a.skip(1))
            out.push_back(a.recno());
        return out;
    }

    QTemporaryDir dir;
    WorkAreas areas;
    SettingsGuard keepSettings;
};

} // namespace kwtest
