#pragma once
// Global values: the platform's memory variables with its dynamic scoping.
//
// PUBLIC values live until released. PRIVATE values belong to the routine
// (frame) that declared them and are seen by everything it calls; they go
// when it returns. LOCAL values are seen only by their own frame. A name is
// looked up from the newest binding back: a LOCAL of another frame is
// skipped, a PRIVATE declared but not yet assigned hides older bindings
// without existing itself (as the platform's PRIVATE does).
#include "runtime/value/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kw::rt {

enum class VarScope : uint8_t { Public, Private, Local };

class Globals {
public:
    struct Cell {
        std::string name; // upper case
        Value value;
        VarScope scope = VarScope::Private;
        int frame = 0;       // declaring frame; 0 for public values
        bool defined = true; // false: PRIVATE declared, not assigned yet
    };

    Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    // --- frames: one per running routine; frame 0 is the program's base level.
    void pushFrame(std::string_view routine, int paramCount = 0);
    void popFrame(); // releases the frame's PRIVATE and LOCAL values
    int depth() const noexcept { return static_cast<int>(frames_.size()) - 1; }
    const std::string& routine(int level) const; // 0 .. depth()
    int paramCount() const noexcept { return frames_.back().paramCount; }
    void setParamCount(int n) noexcept { frames_.back().paramCount = n; }

    // --- lookup. Names are case-insensitive; a leading "m." or "m->" is ignored.
    Cell* find(std::string_view name);
    const Cell* find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name) != nullptr; }
    // The value, or variable not found (12).
    const Value& get(std::string_view name) const;

    // --- assignment as the language does it: the visible binding (or the
    // hiding PRIVATE) gets the value; an unknown name becomes a PRIVATE of the
    // current frame. A scalar assigned to an array fills every element.
    void assign(std::string_view name, const Value& v);

    // --- declarations. PUBLIC and LOCAL values start as false.
    void declarePublic(std::string_view name);
    void declarePrivate(std::string_view name);
    void declareLocal(std::string_view name);
    // For C++ code that runs stored code: a PRIVATE of the current frame
    // holding the value (seen by whatever is called from here).
    void setPrivate(std::string_view name, const Value& v);
    void setPublic(std::string_view name, const Value& v);

    // DIMENSION / DECLARE: an existing visible array is re-dimensioned keeping
    // its elements; anything else becomes a new array of false elements. With
    // a scope (PUBLIC/LOCAL name[n]) the array is declared in that scope.
    void dimension(std::string_view name, int rows, int cols = 0);
    void dimension(std::string_view name, int rows, int cols, VarScope scope);

    // Elements, 1-based; col 0 for a one-dimensional array. Not an array
    // gives 232, a subscript outside the array 31.
    const Value& element(std::string_view name, int row, int col = 0) const;
    void setElement(std::string_view name, int row, int col, const Value& v);
    ArrayValue& array(std::string_view name);

    // --- release.
    bool release(std::string_view name); // the visible binding; false when none
    // RELEASE ALL [LIKE|EXCEPT skeleton]: the language's form releases only the
    // current frame's PRIVATE and LOCAL values; C++ callers that clear the
    // whole store (vendor switch, reset) ask for Everything.
    enum class ReleaseRange { CurrentFrame, Everything };
    void releaseAll(ReleaseRange range);
    void releaseLike(std::string_view skeleton, bool except, ReleaseRange range);

    // Every name visible from the current frame, upper case, sorted.
    std::vector<std::string> visibleNames() const;

    // Changes whenever a binding appears, goes, or changes visibility (frames),
    // or a value becomes or stops being an array. Compiled expressions keep
    // resolved cells while it stays the same. Unique across all stores.
    uint64_t generation() const noexcept { return generation_; }

private:
    struct Frame {
        std::string routine;
        int paramCount = 0;
        std::vector<std::string> names; // declared in this frame
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };
    struct NameEq {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using Bindings = std::vector<std::unique_ptr<Cell>>;

    static std::string_view stripPrefix(std::string_view name) noexcept;
    Cell* slot(std::string_view name); // visible cell or hiding PRIVATE marker
    const Cell* slot(std::string_view name) const;
    Cell& create(std::string_view name, VarScope scope, bool defined);
    void bump() noexcept;
    void erase(Bindings& b, const Cell* c);

    std::unordered_map<std::string, Bindings, NameHash, NameEq> names_;
    std::vector<Frame> frames_;
    uint64_t generation_ = 0;
};

// Pushes a frame on construction and pops it on destruction, so C++ code can
// give the code it runs its own PRIVATE values.
class FrameGuard {
public:
    FrameGuard(Globals& g, std::string_view routine, int paramCount = 0) : g_(g) { g_.pushFrame(routine, paramCount); }
    ~FrameGuard() { g_.popFrame(); }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    Globals& g_;
};

// The platform's name skeletons: `*` any run of characters, `?` one
// character, compared without regard to case.
bool matchesSkeleton(std::string_view name, std::string_view skeleton) noexcept;

std::string upperName(std::string_view name);

} // namespace kw::rt
