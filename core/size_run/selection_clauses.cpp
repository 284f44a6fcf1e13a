/*
 * Builds the scope clauses as public globals, which stay plain text until a scan uses them.
 * ivforexp first releases the names, then, when declaring, makes them public again and fills them.
 * For four pairs a vendor hook is tried first and the common texts are the fallback.
 */
#include "core/size_run/selection_clauses.h"

#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_hooks.h"

#include <string>

namespace kw::core {

namespace {

// Item rows of the current block whose cell in hand is marked neither not
// available nor no size.
constexpr const char* kEnterableCells = "FOR g_id=m.g_id and z_id=m.z_id and zord='2' and left(&nzf,1)<>ven.vnotavl "
                                        "and left(&nzf,1)<>ven.vnosize";

struct Pair {
    const char* hook;
    const char* first;
    const char* second;
    std::string firstText;
    std::string secondText;
};

void fill(const char* name, const std::string& text) { setPublic(name, rt::Value::character(text)); }

} // namespace

void ivforexp(bool declare)
{
    rt::Globals& g = programRuntime().globals;
    // Releasing comes before the test of the flag, so a repeated declaring call starts from new
    // globals and no text of an earlier edition is left in them.
    for (const char* name : kClauseNames)
        g.release(name);
    if (!declare)
        return;
    for (const char* name : kClauseNames)
        g.declarePublic(name);

    const auto pair = [](const Pair& p) {
        // A hook that ran answers for both names of its pair: neither common text is written, even
        // if it filled just one.
        if (runVendorHook(p.hook))
            return;
        fill(p.first, p.firstText);
        fill(p.second, p.secondText);
    };
    pair({"itt_ivf12", "forexp1", "forexp2", "FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'",
          "FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='3'"});
    fill("forexp3", "FOR zsex=m.zsex.and.zord='3'");
    // The clause looks one tenth above the current key: with m.zsex at 2 it matches rows of zord 4
    // whose zsex is 2.1.
    fill("forexp4", "FOR zsex=m.zsex+.1.and.zord='4'");
    fill("forexp5", "FOR zord='4'");
    fill("forexp6", "FOR zord='9'");
    fill("forexp7", "FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'.and.a<>''");
    pair({"itt_ivf89", "forexp8", "forexp9", kEnterableCells, std::string(kEnterableCells) + " and empty(nzex)"});
    pair({"itt_ivfbc", "forexp11", "forexp12", "FOR group2=m.group2 and zord='2'", "FOR group2=m.group2 and zord='7'"});
    pair({"itt_ivrsm", "forexp13", "forexp14", "FOR group2=m.group2 and zord='2'", "FOR group2=m.group2 and zord='7'"});
}

} // namespace kw::core
