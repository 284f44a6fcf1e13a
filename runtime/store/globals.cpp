/*
 * Stores the memory variables as a map from upper-case name to a list of bindings, oldest first,
 * next to a stack of frames. Lookups go through slot(), which picks the newest binding the current
 * frame may see; assignments and declarations add bindings through create(), which also notes the
 * name in its frame so that popFrame() can remove it. Every change that could make a resolved cell
 * wrong must end in bump(), because callers keep cells as long as the generation stays the same.
 */
#include "runtime/store/globals.h"

#include "runtime/value/error_helpers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kw::rt {

namespace {
// Shared by every store so that a generation seen in one store never
// matches a different store's.
uint64_t g_nextGeneration = 0;

// Folds ASCII letters only, whatever the locale; other bytes compare as they are.
char upper(char c) noexcept { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
} // namespace

std::string upperName(std::string_view name)
{
    std::string s(name);
    for (char& c : s)
        c = upper(c);
    return s;
}

// On a mismatch the last `*` takes one more character and matching resumes behind it. "ABCBD"
// against "A*BD": the first B fits, C fails against D, the star grows to "BC", then "BD" fits.
bool matchesSkeleton(std::string_view name, std::string_view skeleton) noexcept
{
    // Iterative wildcard match with back-tracking to the last `*`.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < skeleton.size() && (skeleton[p] == '?' || upper(skeleton[p]) == upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < skeleton.size() && skeleton[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may match nothing, can remain in the skeleton.
    while (p < skeleton.size() && skeleton[p] == '*')
        ++p;
    return p == skeleton.size();
}

// Must fold case exactly as NameEq does: names that compare equal have to give the same hash, or
// lookups would miss them.
size_t Globals::NameHash::operator()(std::string_view s) const noexcept
{
    size_t h = 1469598103934665603ull;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(upper(c))) * 1099511628211ull;
    return h;
}

bool Globals::NameEq::operator()(std::string_view a, std::string_view b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

Globals::Globals()
{
    frames_.push_back(Frame{});
    bump();
}

void Globals::bump() noexcept { generation_ = ++g_nextGeneration; }

// The size tests keep a bare "m." or "m->" as it is, so the result is empty only for an empty
// name. Just one prefix is removed.
std::string_view Globals::stripPrefix(std::string_view name) noexcept
{
    if (name.size() > 2 && (name[0] == 'm' || name[0] == 'M') && name[1] == '.')
        return name.substr(2);
    if (name.size() > 3 && (name[0] == 'm' || name[0] == 'M') && name[1] == '-' && name[2] == '>')
        return name.substr(3);
    return name;
}

// The new frame hides the LOCAL values of its caller, so cells resolved before the call are no
// longer valid.
void Globals::pushFrame(std::string_view routine, int paramCount)
{
    frames_.push_back(Frame{std::string(routine), paramCount, {}});
    bump();
}

// Frame 0 can't be popped. The level is read while the frame is still on the stack, since depth()
// changes with it.
void Globals::popFrame()
{
    if (frames_.size() <= 1)
        throw std::logic_error("popFrame at the base level");
    const int level = depth();
    for (const std::string& name : frames_.back().names) {
        auto it = names_.find(name);
        // The list can hold a name that was released meanwhile, or the same name twice; by then
        // its bindings may be gone.
        if (it == names_.end())
            continue;
        auto& b = it->second;
        b.erase(std::remove_if(
                    b.begin(), b.end(),
                    [&](const std::unique_ptr<Cell>& c) { return c->scope != VarScope::Public && c->frame == level; }),
                b.end());
        // No name is left with an empty binding list; setPublic() and the release functions keep
        // to this as well.
        if (b.empty())
            names_.erase(it);
    }
    frames_.pop_back();
    bump();
}

const std::string& Globals::routine(int level) const { return frames_.at(static_cast<size_t>(level)).routine; }

// Walks from the newest binding back. With a PUBLIC X and a LOCAL X in frame 1, a lookup from
// frame 2 skips the LOCAL and finds the PUBLIC. The result may be an undefined PRIVATE, which
// find() turns into null instead of searching further back.
const Globals::Cell* Globals::slot(std::string_view name) const
{
    auto it = names_.find(stripPrefix(name));
    if (it == names_.end())
        return nullptr;
    const int level = depth();
    const auto& b = it->second;
    for (auto c = b.rbegin(); c != b.rend(); ++c) {
        if ((*c)->scope == VarScope::Local && (*c)->frame != level)
            continue;
        return c->get();
    }
    return nullptr;
}

Globals::Cell* Globals::slot(std::string_view name) { return const_cast<Cell*>(std::as_const(*this).slot(name)); }

const Globals::Cell* Globals::find(std::string_view name) const
{
    const Cell* c = slot(name);
    return c && c->defined ? c : nullptr;
}

Globals::Cell* Globals::find(std::string_view name)
{
    Cell* c = slot(name);
    return c && c->defined ? c : nullptr;
}

const Value& Globals::get(std::string_view name) const
{
    if (const Cell* c = find(name))
        return c->value;
    throwVariableNotFound(upperName(stripPrefix(name)));
}

// Doesn't look for an existing binding; callers check first. The returned reference stays good
// when the list grows, because the list holds pointers to cells on the heap.
Globals::Cell& Globals::create(std::string_view name, VarScope scope, bool defined)
{
    name = stripPrefix(name);
    if (name.empty())
        throwSyntax("empty name");
    auto cell = std::make_unique<Cell>();
    cell->name = upperName(name);
    cell->scope = scope;
    cell->frame = scope == VarScope::Public ? 0 : depth();
    cell->defined = defined;
    Cell& ref = *cell;
    auto& b = names_[cell->name];
    if (scope == VarScope::Public)
        b.insert(b.begin(), std::move(cell)); // any PRIVATE or LOCAL of that name keeps hiding it
    else {
        b.push_back(std::move(cell));
        // Without this entry popFrame() would not find the binding, and it would outlive its
        // frame.
        frames_.back().names.push_back(ref.name);
    }
    bump();
    return ref;
}

void Globals::assign(std::string_view name, const Value& v)
{
    Cell* c = slot(name);
    // A PRIVATE declared by a caller and never assigned hides the older
    // bindings but does not exist: the assignment creates the value here.
    if (!c || (!c->defined && c->frame != depth()))
        c = &create(name, VarScope::Private, true);
    // The PRIVATE marker of the current frame comes into existence here, which changes what find()
    // returns for the name.
    if (!c->defined) {
        c->defined = true;
        bump();
    }
    // The array itself is kept and filled, so no binding changes and the generation can stay.
    if (c->value.isArray() && !v.isArray()) {
        c->value.arrayRef()->fill(v);
        return;
    }
    if (c->value.isArray() != v.isArray())
        bump();
    c->value = v;
}

// Searches all bindings, not just the visible one, so a hidden PUBLIC is found too and a name
// never gets a second one.
void Globals::declarePublic(std::string_view name)
{
    auto it = names_.find(stripPrefix(name));
    if (it != names_.end())
        for (const auto& c : it->second)
            if (c->scope == VarScope::Public)
                return; // declaring again keeps the value
    create(name, VarScope::Public, true);
}

// A LOCAL of the same frame also counts as declared. Otherwise the new cell is an undefined marker
// that hides older bindings until it is assigned.
void Globals::declarePrivate(std::string_view name)
{
    auto it = names_.find(stripPrefix(name));
    if (it != names_.end())
        for (const auto& c : it->second)
            if (c->scope != VarScope::Public && c->frame == depth())
                return;
    create(name, VarScope::Private, false);
}

// A PRIVATE of the same frame doesn't count: the LOCAL is put on top of it and hides it.
void Globals::declareLocal(std::string_view name)
{
    auto it = names_.find(stripPrefix(name));
    if (it != names_.end())
        for (const auto& c : it->second)
            if (c->scope == VarScope::Local && c->frame == depth())
                return;
    create(name, VarScope::Local, true);
}

// After the declaration the newest binding belongs to this frame, so assign() can't reach a
// caller's value. If that binding already holds an array, a scalar fills it instead of replacing
// it.
void Globals::setPrivate(std::string_view name, const Value& v)
{
    declarePrivate(name);
    assign(name, v);
}

void Globals::setPublic(std::string_view name, const Value& v)
{
    declarePublic(name);
    // The PUBLIC binding is at the front, since create() inserts it there and declarePublic()
    // allows one per name. It is written even while a PRIVATE hides it, and an array in it is
    // replaced, not filled.
    auto& b = names_.find(stripPrefix(name))->second;
    Cell& c = *b.front();
    if (c.value.isArray() != v.isArray())
        bump();
    c.value = v;
}

// Chooses the binding as assign() does. A visible scalar is replaced by the new array and its
// value is lost.
void Globals::dimension(std::string_view name, int rows, int cols)
{
    Cell* c = slot(name);
    if (!c || (!c->defined && c->frame != depth()))
        c = &create(name, VarScope::Private, true);
    if (c->defined && c->value.isArray()) {
        c->value.arrayRef()->redimension(rows, cols);
        return;
    }
    c->defined = true;
    c->value = Value::array(std::make_shared<ArrayValue>(rows, cols));
    bump();
}

void Globals::dimension(std::string_view name, int rows, int cols, VarScope scope)
{
    switch (scope) {
    case VarScope::Public: declarePublic(name); break;
    case VarScope::Local: declareLocal(name); break;
    case VarScope::Private: declarePrivate(name); break;
    }
    dimension(name, rows, cols);
}

ArrayValue& Globals::array(std::string_view name)
{
    Cell* c = find(name);
    if (!c)
        throwVariableNotFound(upperName(stripPrefix(name)));
    if (!c->value.isArray())
        throwNotAnArray(c->name);
    return *c->value.arrayRef();
}

// The cast only reuses the lookup and its errors; array() changes no binding.
const Value& Globals::element(std::string_view name, int row, int col) const
{
    return const_cast<Globals*>(this)->array(name).at(row, col);
}

void Globals::setElement(std::string_view name, int row, int col, const Value& v)
{
    // Name and subscripts are resolved first, so their errors come before the type mismatch.
    Value& slotValue = array(name).at(row, col);
    if (v.isArray())
        throwTypeMismatch(); // arrays do not nest
    slotValue = v;
}

void Globals::erase(Bindings& b, const Cell* c)
{
    b.erase(std::remove_if(b.begin(), b.end(), [&](const std::unique_ptr<Cell>& p) { return p.get() == c; }), b.end());
}

// Removes just the newest visible binding, which may be an undefined marker; an older one of that
// name can then be seen again. The name stays in its frame's list, which popFrame() allows for.
bool Globals::release(std::string_view name)
{
    Cell* c = slot(name);
    if (!c)
        return false;
    auto it = names_.find(c->name);
    erase(it->second, c);
    if (it->second.empty())
        names_.erase(it);
    bump();
    return true;
}

void Globals::releaseAll(ReleaseRange range) { releaseLike("*", false, range); }

void Globals::releaseLike(std::string_view skeleton, bool except, ReleaseRange range)
{
    const int level = depth();
    for (auto it = names_.begin(); it != names_.end();) {
        // `except` turns the test round: with "A*", LIKE skips the names that don't match and
        // EXCEPT skips those that do.
        if (matchesSkeleton(it->first, skeleton) == except) {
            ++it;
            continue;
        }
        auto& b = it->second;
        if (range == ReleaseRange::Everything)
            b.clear();
        else
            b.erase(std::remove_if(b.begin(), b.end(),
                                   [&](const std::unique_ptr<Cell>& c) {
                                       return c->scope != VarScope::Public && c->frame == level;
                                   }),
                    b.end());
        // Erasing gives the next entry, so the iterator must not be advanced again.
        it = b.empty() ? names_.erase(it) : std::next(it);
    }
    bump();
}

std::vector<std::string> Globals::visibleNames() const
{
    std::vector<std::string> out;
    // find() leaves out names whose bindings are all LOCAL to other frames or are hidden by an
    // unassigned PRIVATE. The map has no order of its own, hence the sort.
    for (const auto& [name, b] : names_)
        if (find(name))
            out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace kw::rt
