/*
 * Converts between the positional value list a caller passes and the TaggerArguments structure, in
 * both directions over one table of member pointers. fromValues writes each value through the slot
 * at the same index, and values() reads the slots back in that order, so the two cannot disagree
 * about a position. The kind of member a slot points at selects the text, flag or whole-number
 * reading, and those three share one idea of an empty value.
 */
#include "lists/tagger/tagger_arguments.h"

#include "runtime/expr/registry_adapt.h"

#include <variant>

namespace kw::lists {

using rt::Value;

namespace {

constexpr const char* kRoutine = "tagger_xxx";

// Empty means the same for each kind of argument, so a caller may skip a caption with .F. or a
// flag with "". Only the zero-length text counts: a text of blanks is a value, and passed for a
// number or flag it is a mismatch.
bool isEmptyValue(const Value& v)
{
    return v.isNull() || (v.isLogical() && !v.logical()) || (v.isNumber() && v.number() == 0) ||
           (v.isCharacter() && v.text().empty());
}

// Text passes through untouched, blanks included. A caption given as 0 or .F. reads as "", while 5
// or .T. raises the mismatch.
std::string textOf(const Value& v)
{
    if (v.isCharacter())
        return v.text();
    if (isEmptyValue(v))
        return {};
    rt::throwArgumentMismatch(kRoutine);
}

// Numbers are not read as truth values: 0 gives false because it is empty, but 1 is a mismatch.
bool flagOf(const Value& v)
{
    if (v.isLogical())
        return v.logical();
    if (isEmptyValue(v))
        return false;
    rt::throwArgumentMismatch(kRoutine);
}

// .F. and "" read as 0, whereas .T. or a text such as "2" is refused, since text is never parsed
// into a number here.
int wholeOf(const Value& v)
{
    if (v.isNumber())
        return rt::wholeNumber(v.number());
    if (isEmptyValue(v))
        return 0;
    rt::throwArgumentMismatch(kRoutine);
}

using Slot = std::variant<std::string TaggerArguments::*, bool TaggerArguments::*, int TaggerArguments::*,
                          std::pair<std::array<std::string, kTaggerPanes> TaggerArguments::*, int>,
                          std::pair<std::array<std::string, kTaggerOkButtons> TaggerArguments::*, int>,
                          std::pair<std::array<bool, kTaggerOkButtons> TaggerArguments::*, int>>;

using A = TaggerArguments;
using Panes = std::array<std::string, kTaggerPanes> A::*;
using Buttons = std::array<std::string, kTaggerOkButtons> A::*;
using Flags = std::array<bool, kTaggerOkButtons> A::*;

// Where each argument goes, in the order callers pass them.
const std::array<Slot, kTaggerArgumentCount>& slots()
{
    // Index i holds argument i + 1, and this order is the calling convention, so entries may not
    // be moved. Related arguments are scattered: the picture column of pane 1 is at index 13, that
    // of pane 2 at index 43. A missing line still compiles: the later entries move up and the last
    // slot is left with a null member pointer, so the entries must number exactly
    // kTaggerArgumentCount.
    static const std::array<Slot, kTaggerArgumentCount> table{
        &A::listName,
        &A::controlSource,
        &A::initialColumn,
        &A::initialValue,
        &A::openText,
        &A::interfaceText,
        &A::closeText,
        &A::caption,
        &A::vendor,
        &A::application,
        &A::root,
        &A::pick,
        &A::showAvailability,
        std::pair<Panes, int>{&A::pictureColumn, 0},
        &A::imageLocation,
        std::pair<Panes, int>{&A::doubleClickColumn, 0},
        &A::statusColumn,
        &A::waitWindowColumn,
        std::pair<Buttons, int>{&A::okCaption, 0},
        std::pair<Buttons, int>{&A::okPicture, 0},
        std::pair<Buttons, int>{&A::okCaption, 1},
        std::pair<Buttons, int>{&A::okPicture, 1},
        std::pair<Buttons, int>{&A::okCaption, 2},
        std::pair<Buttons, int>{&A::okPicture, 2},
        std::pair<Buttons, int>{&A::okCaption, 3},
        std::pair<Buttons, int>{&A::okPicture, 3},
        &A::cancelCaption,
        &A::cancelPicture,
        &A::returnMarker,
        &A::arrayId,
        &A::lockWindow,
        std::pair<Flags, int>{&A::disableNoItems, 0},
        std::pair<Flags, int>{&A::disableNoneChecked, 0},
        std::pair<Flags, int>{&A::disableNoItems, 1},
        std::pair<Flags, int>{&A::disableNoneChecked, 1},
        std::pair<Flags, int>{&A::disableNoItems, 2},
        std::pair<Flags, int>{&A::disableNoneChecked, 2},
        std::pair<Flags, int>{&A::disableNoItems, 3},
        std::pair<Flags, int>{&A::disableNoneChecked, 3},
        std::pair<Buttons, int>{&A::disabledPicture, 0},
        std::pair<Buttons, int>{&A::disabledPicture, 1},
        std::pair<Buttons, int>{&A::disabledPicture, 2},
        std::pair<Buttons, int>{&A::disabledPicture, 3},
        std::pair<Panes, int>{&A::pictureColumn, 1},
        std::pair<Panes, int>{&A::doubleClickColumn, 1},
        &A::maximized,
        &A::icon,
        &A::tagPick,
        std::pair<Buttons, int>{&A::disabledMessage, 0},
        std::pair<Buttons, int>{&A::disabledMessage, 1},
        std::pair<Buttons, int>{&A::disabledMessage, 2},
        std::pair<Buttons, int>{&A::disabledMessage, 3},
        std::pair<Panes, int>{&A::pictureColumn, 2},
        std::pair<Panes, int>{&A::doubleClickColumn, 2},
        std::pair<Panes, int>{&A::pictureColumn, 3},
        std::pair<Panes, int>{&A::doubleClickColumn, 3},
        std::pair<Panes, int>{&A::pictureColumn, 4},
        std::pair<Panes, int>{&A::doubleClickColumn, 4},
        std::pair<Panes, int>{&A::pictureColumn, 5},
        std::pair<Panes, int>{&A::doubleClickColumn, 5},
    };
    return table;
}

// Merges several lambdas into one callable, so that std::visit picks the overload by the slot's
// type. The pane and button overloads differ only in array size; if kTaggerPanes and
// kTaggerOkButtons became equal, they would clash and no longer compile.
template <class... F>
struct Visit : F... {
    using F::operator()...;
};
// C++17 needs this guide to deduce the lambda types of an aggregate from its braces.
template <class... F>
Visit(F...) -> Visit<F...>;

} // namespace

// Fills a local structure, so a value that raises a mismatch halfway leaves the caller with no
// partly filled result.
TaggerArguments TaggerArguments::fromValues(const std::vector<Value>& values)
{
    // Tested before the loop because slots()[i] does no bounds check: 60 values pass, 61 are
    // refused.
    if (values.size() > static_cast<size_t>(kTaggerArgumentCount))
        rt::throwArgumentMismatch(kRoutine);
    TaggerArguments a;
    // Runs over the values given, not over the slots. With 12 values the last one written is pick,
    // and everything from showAvailability on keeps its default, which equals the empty meaning.
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        // The slot decides both target and reading: values[19], for example, is read as text and
        // lands in okPicture[0].
        std::visit(
            Visit{[&](std::string A::*m) { a.*m = textOf(v); }, [&](bool A::*m) { a.*m = flagOf(v); },
                  [&](int A::*m) { a.*m = wholeOf(v); },
                  [&](const std::pair<Panes, int>& p) { (a.*p.first)[static_cast<size_t>(p.second)] = textOf(v); },
                  [&](const std::pair<Buttons, int>& p) { (a.*p.first)[static_cast<size_t>(p.second)] = textOf(v); },
                  [&](const std::pair<Flags, int>& p) { (a.*p.first)[static_cast<size_t>(p.second)] = flagOf(v); }},
            slots()[i]);
    }
    return a;
}

// Writes out the full 60 positions, unused and empty members included, because dropping one would
// shift those behind it. Empty members go out as "", .F. or 0, which fromValues reads back as the
// same defaults.
std::vector<Value> TaggerArguments::values() const
{
    std::vector<Value> out;
    out.reserve(kTaggerArgumentCount);
    const TaggerArguments& a = *this;
    for (const Slot& s : slots())
        std::visit(Visit{[&](std::string A::*m) { out.push_back(Value::character(a.*m)); },
                         [&](bool A::*m) { out.push_back(Value::logical(a.*m)); },
                         [&](int A::*m) { out.push_back(Value::numeric(a.*m, 0)); },
                         [&](const std::pair<Panes, int>& p) {
                             out.push_back(Value::character((a.*p.first)[static_cast<size_t>(p.second)]));
                         },
                         [&](const std::pair<Buttons, int>& p) {
                             out.push_back(Value::character((a.*p.first)[static_cast<size_t>(p.second)]));
                         },
                         [&](const std::pair<Flags, int>& p) {
                             out.push_back(Value::logical((a.*p.first)[static_cast<size_t>(p.second)]));
                         }},
                   s);
    return out;
}

} // namespace kw::lists
