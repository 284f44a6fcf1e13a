#pragma once
// Stand-ins for routines of other parts that the table layer calls by name:
// each call is recorded with its arguments, and answers what the test set.
#include "runtime/expr/procedures.h"
#include "runtime/table/work_areas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kw::test {

class RecordingProcedures : public kw::rt::ProcedureResolver {
public:
    struct Call {
        std::string name;
        std::vector<kw::rt::Value> args;
    };

    // Registers a name (upper case) answering `answer`; `seen` globals are
    // read at the time of the call and kept with it.
    void add(const std::string& upperName, kw::rt::Value answer = kw::rt::Value::logical(true),
             std::vector<std::string> seen = {})
    {
        fns_[upperName] = [this, upperName, answer, seen](kw::rt::ProcedureCall& c) {
            Call rec{upperName, c.args()};
            for (const auto& name : seen) {
                const auto& g = kw::rt::workAreas().globals();
                rec.args.push_back(g.exists(name) ? g.get(name) : kw::rt::Value::character("<none>"));
            }
            calls.push_back(rec);
            return answer;
        };
    }
    // Registers a name (upper case) that is recorded and then runs `run`.
    void addRunning(const std::string& upperName, std::function<void()> run)
    {
        fns_[upperName] = [this, upperName, run](kw::rt::ProcedureCall& c) {
            calls.push_back(Call{upperName, c.args()});
            run();
            return kw::rt::Value::logical(true);
        };
    }
    const kw::rt::ProcedureFn* findProcedure(std::string_view upperName) const override
    {
        auto it = fns_.find(std::string(upperName));
        return it == fns_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.name + (c.args.empty() || !c.args[0].isCharacter() ? "" : " " + c.args[0].text()));
        return out;
    }

    std::vector<Call> calls;

private:
    std::map<std::string, kw::rt::ProcedureFn> fns_;
};

// Makes the procedures reachable for the table layer while it lives.
class ProceduresInstalled {
public:
    explicit ProceduresInstalled(const kw::rt::ProcedureResolver& p)
    {
        kw::rt::workAreas().setLanguage(&kw::rt::workAreas().globals(), &p);
    }
    ~ProceduresInstalled() { kw::rt::workAreas().setLanguage(&kw::rt::workAreas().globals(), nullptr); }
};

} // namespace kw::test
