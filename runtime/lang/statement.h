#pragma once
// The compiled form of command texts and programs: statements, blocks of
// statements, procedures and programs. Simple commands are parsed once into
// Command objects; block statements hold their blocks.
#include "runtime/expr/evaluator.h"
#include "runtime/expr/procedures.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kw::rt {

class Interpreter;

// How a statement ended: normally, or by EXIT, LOOP or RETURN (which go up
// to the nearest loop or routine).
enum class Flow { Normal, Exit, Loop, Return };

class Command {
public:
    virtual ~Command() = default;
    virtual Flow run(Interpreter& in) const = 0;
};
using CommandPtr = std::unique_ptr<Command>;

struct Statement;
using Block = std::vector<Statement>;

struct CaseBranch {
    CompiledExpr condition;
    Block body;
};

struct Statement {
    enum class Kind { Simple, If, Case, For, ForEach, While, Scan, With };
    Kind kind = Kind::Simple;
    int line = 0;
    std::string source;

    CommandPtr command;            // Simple
    CompiledExpr condition;        // If, While; With: the object
    Block body;                    // If: then; loops and With: body
    Block elseBody;                // If: else; Case: otherwise
    std::vector<CaseBranch> cases; // Case
    std::string var;               // For, ForEach: the loop value; With: the hidden holder
    CompiledExpr from, to, step;   // For (step invalid: 1); ForEach: from is the array
    std::string scope;             // Scan: its scope clause
};

struct Procedure {
    std::string name; // upper case
    Block body;
    std::vector<std::string> params; // PROCEDURE name(a, b): local parameters
    ProcedureFn entry;               // how DO and expressions call it
};

struct Program {
    std::string name; // upper case; the routine name of the main body
    Block main;
    std::map<std::string, std::unique_ptr<Procedure>> procedures;

    const Procedure* find(const std::string& upperName) const
    {
        auto it = procedures.find(upperName);
        return it == procedures.end() ? nullptr : it->second.get();
    }
};

} // namespace kw::rt
