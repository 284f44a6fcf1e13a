// A table and its structural index from anywhere, opened through a work
// area: every tag walked forwards and backwards, sought for each of its
// keys and scanned, then a row appended. Only typed run-time errors may come
// out, and no walk may take more steps than the tag has entries: a walk that
// does is a hang waiting to happen, and ends the run.
//
// The input: two bytes giving the length of the table, the table, then the
// index file's tags. The harness puts the magic, the signature of the table
// as written and the checksum around the tags, so that what is fuzzed is
// what lies behind them.
#include "runtime/table/scope.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

#include "tests/fuzz/fuzz_runtime.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace kw::rt;

namespace {

const std::string& folder()
{
    static const std::string dir = [] {
        char name[] = "/tmp/fuzz_indexed_table.XXXXXX";
        std::string d = ::mkdtemp(name) ? name : "/tmp";
        static std::string keep = d;
        std::atexit([] {
            for (const char* f : {"/t.dbf", "/t.fpt", "/t.cdx"})
                std::remove((keep + f).c_str());
            ::rmdir(keep.c_str());
        });
        return d;
    }();
    return dir;
}

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename T>
void append(std::string& out, T v)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
}

uint64_t fnv1a(const std::string& s)
{
    uint64_t h = 1469598103934665603ULL;
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// An empty memo file, in case the table has memo fields.
std::string emptyMemo()
{
    std::string m(512, '\0');
    m[3] = 8;  // next free block
    m[7] = 64; // block size
    return m;
}

void walkTag(WorkArea& a, const std::string& tag)
{
    a.setOrder(tag);
    const IndexTag* t = a.controllingTag();
    const size_t bound = (t ? t->size() : a.reccount()) + 1;
    size_t steps = 0;
    for (a.goTop(); !a.eof(); a.skip(1))
        if (++steps > bound)
            std::abort();
    steps = 0;
    for (a.goBottom(); !a.bof() && !a.eof(); a.skip(-1))
        if (++steps > bound)
            std::abort();
    if (t) {
        std::vector<std::string> keys;
        for (size_t i = 0; i < t->size() && i < 64; ++i)
            keys.push_back(t->at(i).key);
        for (const std::string& k : keys) {
            try {
                a.seek(t->keyType() == KeyType::Text ? Value::character(k) : decodeKey(t->keyType(), k));
            } catch (const RuntimeError&) {
            }
        }
    }
    steps = 0;
    scanRows(a, ScanScope::all(), [&] {
        if (++steps > bound)
            std::abort();
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureFuzzRuntime();
    if (size < 2 || size > 64 * 1024)
        return 0;
    const size_t dbfLen = std::min<size_t>(size - 2, size_t{data[0]} | (size_t{data[1]} << 8));
    const std::string dbf(reinterpret_cast<const char*>(data + 2), dbfLen);
    const std::string tags(reinterpret_cast<const char*>(data + 2 + dbfLen), size - 2 - dbfLen);
    const std::string table = folder() + "/t.dbf";
    put(table, dbf);
    put(folder() + "/t.fpt", emptyMemo());
    std::remove((folder() + "/t.cdx").c_str());

    TableSignature s;
    try {
        s = TableFile::open(table, OpenMode::Exclusive, true)->signature();
    } catch (const RuntimeError&) {
        return 0;
    }
    std::string cdx("KWIDX\x1A\x01\x00", 8);
    append<uint32_t>(cdx, s.recordCount);
    append<uint16_t>(cdx, s.headerLength);
    append<uint16_t>(cdx, s.recordLength);
    append<uint64_t>(cdx, s.fileSize);
    append<uint64_t>(cdx, static_cast<uint64_t>(s.modifiedNs));
    cdx += tags;
    append<uint64_t>(cdx, fnv1a(cdx));
    put(folder() + "/t.cdx", cdx);

    WorkAreas areas;
    try {
        WorkArea& a = areas.open(1, table);
        for (int i = 1; i <= a.tagCount(); ++i) {
            try {
                walkTag(a, a.tagName(i));
            } catch (const RuntimeError&) {
            }
        }
        a.setOrder("");
        a.appendBlank();
        if (a.table().fieldCount() > 0 && a.reccount() > 1) {
            a.go(1);
            const Value v = a.value(0);
            a.go(a.reccount());
            a.replace(0, v);
        }
    } catch (const RuntimeError&) {
    }
    try {
        areas.closeAll();
    } catch (const RuntimeError&) {
    }
    return 0;
}
