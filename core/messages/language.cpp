#include "core/messages/language.h"

#include "core/messages/messages.h"
#include "core/tables/table_open.h"
#include "runtime/os/files.h"
#include "runtime/value/error.h"

namespace kw::core {

using namespace kw::rt;

namespace {

// A language code as written: trimmed of blanks and tabs, upper case.
std::string codeOf(std::string_view s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t");
    std::string r(s.substr(b, e - b + 1));
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string textOf(const Globals& g, std::string_view name)
{
    const Globals::Cell* c = g.find(name);
    return c && c->value.isCharacter() ? c->value.text() : std::string{};
}

// A code from the language list: two letters, or blank for the default.
bool acceptable(const std::string& code) { return code.empty() || isLanguageCode(code); }

// A global value that lives while a list is built and is released after.
class GlobalForTheBuild {
public:
    GlobalForTheBuild(std::string_view name, const Value& v) : name_(name) { languageGlobals().setPublic(name_, v); }
    ~GlobalForTheBuild() { languageGlobals().release(name_); }
    GlobalForTheBuild(const GlobalForTheBuild&) = delete;
    GlobalForTheBuild& operator=(const GlobalForTheBuild&) = delete;

private:
    std::string name_;
};

} // namespace

std::string languageFilePath(const std::string& vendorFolder)
{
    if (vendorFolder.empty())
        return "yylangua.ini";
    const char last = vendorFolder.back();
    return vendorFolder + (last == '\\' || last == '/' ? "" : "\\") + "yylangua.ini";
}

void lang_ini() { lang_ini(textOf(languageGlobals(), "avc_path")); }

void lang_ini(const std::string& vendorFolder)
{
    Globals& g = languageGlobals();
    for (const char* name : {"gclanguagecode", "gcmsgtitle", "gcmsgtext"})
        g.setPublic(name, Value::character(""));
    for (const char* name : {"gnmsgboxtype", "gnmsgtimeout"})
        g.setPublic(name, Value::numeric(0, 0));
    std::string code;
    if (const auto line = readFirstLine(languageFilePath(vendorFolder)))
        code = codeOf(*line);
    // The code becomes part of the names of menu programs and report
    // layouts: anything but two letters is the default language.
    if (!isLanguageCode(code))
        code.clear();
    g.assign("gclanguagecode", Value::character(code));
    openMessageTable();
}

void lang_pick(bool fromMenu)
{
    openMessageTable();
    LanguageServices& s = languageServices();
    if (!s.languageList)
        throwNotAvailable("The language list");
    std::vector<std::string> codes;
    {
        // The list's query offers the languages of the active edition.
        const GlobalForTheBuild vendor("gcv_id", Value::character(activeVendorCode()));
        for (const std::string& c : s.languageList())
            codes.push_back(codeOf(c));
    }
    if (codes.size() == 1) {
        if (acceptable(codes[0]))
            setGlobal("gclanguagecode", Value::character(codes[0]));
    } else if (codes.size() > 1) {
        if (!s.pickLanguage)
            throwNotAvailable("The language pick form");
        const std::string current = languageCode();
        int start = 0;
        for (size_t i = 0; i < codes.size(); ++i)
            if (!current.empty() && codes[i] == current) {
                start = static_cast<int>(i);
                break;
            }
        // The pick form reads the field rights of its controls.
        xxopen(kFieldRightsArea);
        const std::optional<int> chosen = s.pickLanguage(codes, start);
        if (chosen && *chosen >= 0 && static_cast<size_t>(*chosen) < codes.size() &&
            acceptable(codes[static_cast<size_t>(*chosen)])) {
            const std::string code = codes[static_cast<size_t>(*chosen)];
            setGlobal("gclanguagecode", Value::character(code));
            const std::string folder = textOf(languageGlobals(), "avc_path");
            try {
                writeTextLines(languageFilePath(folder), {code});
            } catch (const RuntimeError&) {
                // A language file that cannot be written is skipped silently.
            }
        }
    }
    if (fromMenu) {
        if (codes.size() <= 1)
            messbox("_SAR0V36HM");
        if (s.refreshMainWindow)
            s.refreshMainWindow();
    }
}

} // namespace kw::core
