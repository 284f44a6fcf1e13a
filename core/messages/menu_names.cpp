#include "core/messages/menu_names.h"

#include "core/messages/language.h"
#include "core/utilities/utilities_text.h"
#include "runtime/lang/interpreter.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <vector>

namespace kw::core {

using namespace kw::rt;

std::string menuProgramName(std::string_view name, bool generic, std::string_view languageCode,
                            std::string_view vendorCode)
{
    // Only a real language code goes into a name that is run.
    const std::string code = rt::trimmed(languageCode);
    const std::string prefix = code.empty() || code == "XE" || !isLanguageCode(code) ? "XE" : code;
    const std::string base = rt::trimmed(name);
    std::string suffix;
    if (base.size() <= 3)
        suffix = generic ? "XXX" : rt::trimmed(vendorCode);
    return prefix + base + suffix;
}

namespace {

// The caller's selected area and the row of every open area, put back when
// the menu program has run (whatever it moved or selected), as a message
// lookup puts back the selected area and its row. A row comes back only
// while its area holds the same table and the row still lies in it.
class AreaRows {
public:
    AreaRows() : areas_(workAreas()), selected_(areas_.selected())
    {
        for (int n : areas_.openAreas()) {
            const WorkArea* a = areas_.find(n);
            marks_.push_back({n, a, a->alias(), a->recno(), a->eof()});
        }
    }
    ~AreaRows()
    {
        try {
            for (const Mark& m : marks_) {
                WorkArea* a = areas_.find(m.area);
                if (!a || a != m.table || a->alias() != m.alias)
                    continue;
                if (m.eof && !a->eof())
                    a->goEof();
                else if (!m.eof && m.recno >= 1 && m.recno <= a->reccount() && (a->recno() != m.recno || a->eof()))
                    a->go(m.recno);
            }
            areas_.select(selected_);
        } catch (const RuntimeError&) {
            // Putting a row back is no reason to fail the caller.
        }
    }
    AreaRows(const AreaRows&) = delete;
    AreaRows& operator=(const AreaRows&) = delete;

private:
    struct Mark {
        int area;
        const WorkArea* table;
        std::string alias;
        uint32_t recno;
        bool eof;
    };
    WorkAreas& areas_;
    int selected_;
    std::vector<Mark> marks_;
};

} // namespace

void get_menu(std::string_view name, bool generic)
{
    const AreaRows keep;
    const std::string program = menuProgramName(name, generic, languageCode(), activeVendorCode());
    const auto& run = languageServices().runMenuProgram;
    if (!run)
        throwNotAvailable("The menu program " + program);
    run(program);
}

void runMenusThrough(Interpreter& interpreter)
{
    Interpreter* in = &interpreter;
    languageServices().runMenuProgram = [in](const std::string& program) {
        std::vector<Value> none;
        in->registry().call(in->evaluator(), program, none);
    };
}

void addMenuProgram(Interpreter& interpreter, std::string_view name, std::string_view programText)
{
    const std::string routine(name);
    interpreter.registry().addMenu(routine, interpreter.programRoutine(interpreter.compile(programText, routine)));
}

std::string get_repo(std::string_view name, bool generic)
{
    const AreaRows keep;
    const std::string layout = menuProgramName(name, generic, languageCode(), activeVendorCode());
    setGlobal("gcreponame", Value::character(layout));
    return layout;
}

} // namespace kw::core
