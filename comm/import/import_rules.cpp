#include "comm/import/import_rules.h"

#include "core/tables/table_paths.h"
#include "runtime/table/work_area.h"
#include "runtime/value/text_case.h"

namespace kw::comm {

using rt::Value;

namespace {

std::string upperField(rt::WorkArea& w, int field)
{
    if (field < 0)
        return {};
    const Value v = w.value(field);
    return v.isCharacter() ? rt::upperAscii(core::trimmed(v.text())) : std::string();
}

int wholeField(rt::WorkArea& w, int field)
{
    if (field < 0)
        return 0;
    const Value v = w.value(field);
    return v.isNumber() ? static_cast<int>(v.number()) : 0;
}

bool flagField(rt::WorkArea& w, int field)
{
    if (field < 0)
        return false;
    const Value v = w.value(field);
    return v.isLogical() && v.logical();
}

std::vector<std::string> fieldList(const std::string& text)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos)
            comma = text.size();
        std::string f = core::trimmed(std::string_view(text).substr(from, comma - from));
        if (!f.empty())
            out.push_back(std::move(f));
        from = comma + 1;
    }
    return out;
}

struct RuleFields {
    int fname, fext, kw, wan, desc, fields, type, newrec, key[4];
    explicit RuleFields(const rt::WorkArea& imp)
    {
        auto at = [&](const char* n) { return imp.table().fieldIndex(n); };
        fname = at("IMP_FNAME");
        fext = at("IMP_FEXT");
        kw = at("IMP_KW");
        wan = at("IMP_WAN");
        desc = at("IMP_DESC");
        fields = at("IMP_FIELDS");
        type = at("IMP_TYPE");
        newrec = at("IMP_NEWREC");
        key[0] = at("IMP_KEY1");
        key[1] = at("IMP_KEY2");
        key[2] = at("IMP_KEY3");
        key[3] = at("IMP_KEY4");
    }
};

ImportRule ruleAt(rt::WorkArea& imp, const RuleFields& f)
{
    ImportRule r;
    r.recno = imp.recno();
    r.workArea = wholeField(imp, f.wan);
    const Value d = f.desc >= 0 ? imp.value(f.desc) : Value();
    r.description = d.isCharacter() ? core::trimmed(d.text()) : std::string();
    const Value list = f.fields >= 0 ? imp.value(f.fields) : Value();
    if (list.isCharacter())
        r.fields = fieldList(list.text());
    r.format = upperField(imp, f.type);
    r.newRows = flagField(imp, f.newrec);
    for (const int k : f.key) {
        const std::string key = upperField(imp, k);
        if (key.empty())
            break;
        r.keys.push_back(key);
    }
    return r;
}

} // namespace

std::optional<ImportRule> findImportRule(rt::WorkArea& imp, std::string_view base, std::string_view extension,
                                         int programSwitch)
{
    const RuleFields f(imp);
    const std::string b = rt::upperAscii(base);
    const std::string x = rt::upperAscii(extension);
    for (int step = 1; step <= 4; ++step) {
        for (uint32_t n = 1; n <= imp.reccount(); ++n) {
            imp.go(n);
            if (imp.deleted())
                continue;
            const std::string name = upperField(imp, f.fname);
            const std::string ext = upperField(imp, f.fext);
            const bool ours = wholeField(imp, f.kw) == programSwitch;
            bool match = false;
            switch (step) {
            case 1: match = ours && name == b && ext == x; break;
            case 2: {
                const size_t star = name.find('*');
                match =
                    star != std::string::npos && ext == x && b.compare(0, star, name, 0, star) == 0 && b.size() >= star;
                break;
            }
            case 3: match = ours && !name.empty() && name == b && ext.empty(); break;
            case 4: match = ours && name.empty() && !ext.empty() && ext == x; break;
            }
            if (match)
                return ruleAt(imp, f);
        }
    }
    return std::nullopt;
}

void setAllImportFlags(rt::WorkArea& imp, bool on)
{
    const int flag = imp.table().fieldIndex("IMP_FLAG");
    if (flag < 0)
        return;
    for (uint32_t n = 1; n <= imp.reccount(); ++n) {
        imp.go(n);
        imp.replace(flag, Value::logical(on));
    }
    imp.flush();
}

void setImportFlag(rt::WorkArea& imp, uint32_t recno)
{
    const int flag = imp.table().fieldIndex("IMP_FLAG");
    if (flag < 0 || recno == 0 || recno > imp.reccount())
        return;
    imp.go(recno);
    imp.replace(flag, Value::logical(true));
    imp.flush();
}

} // namespace kw::comm
