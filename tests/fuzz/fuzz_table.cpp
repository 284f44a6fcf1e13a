// Opens arbitrary bytes as a table and its memo file, in memory, and reads
// every field of every record, then writes to it. The first two bytes give
// the length of the table part; the rest is the memo file. Only typed run-time
// errors may come out.
#include "runtime/table/table_file.h"
#include "runtime/value/error.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kw::rt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t dbfLen = std::min<size_t>(size - 2, size_t{data[0]} | (size_t{data[1]} << 8));
    std::string dbf(reinterpret_cast<const char*>(data + 2), dbfLen);
    std::string fpt(reinterpret_cast<const char*>(data + 2 + dbfLen), size - 2 - dbfLen);
    try {
        auto t = TableFile::openBytes(std::move(dbf), std::move(fpt));
        const uint32_t n = std::min<uint32_t>(t->recordCount(), 64);
        for (uint32_t r = 1; r <= n; ++r) {
            t->go(r);
            (void)t->deleted();
            for (int i = 0; i < t->fieldCount(); ++i) {
                try {
                    (void)t->value(i);
                } catch (const RuntimeError&) {
                }
            }
        }
        // Writes go through the same checks: a blank row, each field set
        // from what it read, then a pack.
        t->appendBlank();
        for (int i = 0; i < t->fieldCount(); ++i) {
            try {
                if (n > 0) {
                    t->go(1);
                    const Value v = t->value(i);
                    t->go(t->recordCount());
                    t->setValue(i, v);
                }
            } catch (const RuntimeError&) {
            }
        }
        t->go(1);
        t->setDeleted(true);
        t->pack();
    } catch (const RuntimeError&) {
    }
    return 0;
}
