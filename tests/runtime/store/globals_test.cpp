/*
 * Exercises a store of named values with public, private and local scope, seen through a stack of
 * call frames. Lookups go from the current frame outwards to the public values, passing over the
 * locals of other frames, and popping a frame drops what it owned. The tests build such stacks
 * with pushFrame and popFrame, which have to pair up, and check what each level sees. Arrays,
 * release by name or skeleton, the list of visible names and the generation number are covered on
 * the same store. Each test makes its own Globals, so nothing carries over from one to the next.
 */
#include "runtime/store/globals.h"

#include "runtime/value/error_helpers.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kw::rt;

namespace {
// Gives the number of the RuntimeError that f raises, or 0 when it raises none. Other exceptions
// pass through and fail the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
} // namespace

// The value is stored once under a mixed-case name. Lookup folds case and drops a leading "m." or
// "M->", so all three spellings reach it. No frame has been pushed: assigning works at the
// outermost level too.
TEST(Globals, NamesIgnoreCaseAndTheMPrefix)
{
    Globals g;
    g.assign("gcMsgTitle", Value::character("Hi"));
    EXPECT_EQ(g.get("GCMSGTITLE").text(), "Hi");
    EXPECT_EQ(g.get("m.gcmsgtitle").text(), "Hi");
    EXPECT_EQ(g.get("M->GcMsgTitle").text(), "Hi");
    EXPECT_EQ(errorOf([&] { (void)g.get("nosuch"); }), err::VariableNotFound);
}

TEST(Globals, DeclaredWithoutDefaultHoldsFalse)
{
    Globals g;
    g.declarePublic("pub");
    g.declareLocal("loc");
    EXPECT_TRUE(g.get("pub").isLogical());
    EXPECT_FALSE(g.get("pub").logical());
    EXPECT_FALSE(g.get("loc").logical());
    g.assign("pub", Value::integer(3));
    g.declarePublic("pub"); // declaring again keeps the value
    EXPECT_EQ(g.get("pub").integerValue(), 3);
}

TEST(Globals, PrivateIsSeenByCalleesAndGoesOnReturn)
{
    Globals g;
    g.setPublic("x", Value::character("public"));
    g.pushFrame("caller");
    g.setPrivate("x", Value::character("caller's"));
    g.pushFrame("callee");
    EXPECT_EQ(g.get("x").text(), "caller's");
    // The name is found in the caller's frame, so the caller's private changes and the callee gets
    // none of its own. The public x underneath stays as it was, which the last check shows.
    g.assign("x", Value::character("changed by callee"));
    g.popFrame();
    EXPECT_EQ(g.get("x").text(), "changed by callee");
    g.popFrame();
    EXPECT_EQ(g.get("x").text(), "public");
}

TEST(Globals, LocalIsSeenByItsOwnFrameOnly)
{
    Globals g;
    g.pushFrame("caller");
    g.declareLocal("lnCount");
    g.assign("lnCount", Value::integer(5));
    g.pushFrame("callee");
    // Unlike a private, the caller's local is passed over in lookup. That is why the next
    // assignment cannot reach it and its 5 survives.
    EXPECT_FALSE(g.exists("lnCount"));
    // Assigning there makes the callee's own private value.
    g.assign("lnCount", Value::integer(9));
    g.popFrame();
    EXPECT_EQ(g.get("lnCount").integerValue(), 5);
    g.popFrame();
    EXPECT_FALSE(g.exists("lnCount"));
}

// A private that is declared but has no value yet behaves differently from a declared public or
// local, which starts as false. It does not exist for exists() and get() fails, yet it still
// blocks the way to the public value of that name.
TEST(Globals, PrivateDeclaredButNotAssignedHidesOuterValues)
{
    Globals g;
    g.setPublic("flag", Value::logical(true));
    g.pushFrame("proc");
    g.declarePrivate("flag");
    EXPECT_FALSE(g.exists("flag"));
    EXPECT_EQ(errorOf([&] { (void)g.get("flag"); }), err::VariableNotFound);
    // Goes to the private declared above, so the public flag is true again once the frame is gone.
    g.assign("flag", Value::logical(false));
    EXPECT_FALSE(g.get("flag").logical());
    g.popFrame();
    EXPECT_TRUE(g.get("flag").logical());
}

// An undeclared name belongs to the frame that first assigns it: inner frames see it, and it goes
// when that frame is popped. declarePublic inside a frame makes a value that outlives the frame.
TEST(Globals, UndeclaredAssignmentBecomesPrivateOfTheFrame)
{
    Globals g;
    g.pushFrame("proc");
    g.assign("scratch", Value::integer(1));
    g.pushFrame("inner");
    EXPECT_TRUE(g.exists("scratch"));
    g.popFrame();
    g.popFrame();
    EXPECT_FALSE(g.exists("scratch"));
    g.pushFrame("proc");
    g.declarePublic("kept");
    g.assign("kept", Value::integer(2));
    g.popFrame();
    EXPECT_EQ(g.get("kept").integerValue(), 2);
}

TEST(Globals, ArraysAreOneBasedAndRedimensionKeepsElements)
{
    Globals g;
    g.dimension("xxlogos", 2, 3);
    g.setElement("xxlogos", 2, 3, Value::character("six"));
    EXPECT_EQ(g.element("xxlogos", 2, 3).text(), "six");
    // Elements that were never set hold false.
    EXPECT_FALSE(g.element("xxlogos", 1, 1).logical());
    g.dimension("xxlogos", 3, 3);
    EXPECT_EQ(g.element("xxlogos", 2, 3).text(), "six");
    // The array is 3 x 3 by now, so row 4 and column 4 are each one past the end.
    EXPECT_EQ(errorOf([&] { (void)g.element("xxlogos", 4, 1); }), err::InvalidSubscript);
    EXPECT_EQ(errorOf([&] { (void)g.element("xxlogos", 1, 4); }), err::InvalidSubscript);
    g.assign("plain", Value::integer(1));
    EXPECT_EQ(errorOf([&] { (void)g.element("plain", 1); }), err::NotAnArray);
    // a scalar assigned to a whole array fills it
    g.assign("xxlogos", Value::integer(0));
    EXPECT_EQ(g.element("xxlogos", 3, 1).integerValue(), 0);
    EXPECT_TRUE(g.get("xxlogos").isArray());
    // A column count of 0 makes a one-dimensional array. Its elements are reached with column 0 or
    // with no column at all.
    g.dimension("pubarr", 4, 0, VarScope::Public);
    g.pushFrame("p");
    g.setElement("pubarr", 4, 0, Value::integer(4));
    g.popFrame();
    EXPECT_EQ(g.element("pubarr", 4).integerValue(), 4);
}

TEST(Globals, ReleaseByNameAndBySkeleton)
{
    Globals g;
    for (const char* n : {"xxclients", "xxorders", "xxxkeep", "cfnz1", "cfnztu", "other", "ab1", "abc1"})
        g.setPublic(n, Value::integer(1));
    EXPECT_TRUE(g.release("OTHER"));
    // The second release finds nothing and says so by its result; it is not an error.
    EXPECT_FALSE(g.release("other"));
    // a vendor switch releases every value beginning with xx
    g.releaseLike("xx*", false, Globals::ReleaseRange::Everything);
    EXPECT_FALSE(g.exists("xxclients"));
    EXPECT_FALSE(g.exists("xxxkeep"));
    EXPECT_TRUE(g.exists("cfnz1"));
    // "?" stands for exactly one character: ab1 goes, while abc1 has one too many.
    g.releaseLike("ab?", false, Globals::ReleaseRange::Everything);
    EXPECT_FALSE(g.exists("ab1"));
    EXPECT_TRUE(g.exists("abc1"));
    // With true the skeleton names what is kept, and everything else goes, abc1 among it.
    g.releaseLike("CF*", true, Globals::ReleaseRange::Everything); // EXCEPT
    EXPECT_TRUE(g.exists("cfnz1"));
    EXPECT_TRUE(g.exists("cfNzTu"));
    EXPECT_FALSE(g.exists("abc1"));
}

TEST(Globals, ReleaseAllInAFrameLeavesPublicAndCallerValues)
{
    Globals g;
    g.setPublic("pubx", Value::integer(1));
    g.pushFrame("caller");
    g.setPrivate("callerx", Value::integer(2));
    g.pushFrame("callee");
    g.setPrivate("mine1", Value::integer(3));
    g.declareLocal("mine2");
    // Privates and locals of the top frame both go. The caller's private is visible from here but
    // belongs to another frame, so it stays.
    g.releaseAll(Globals::ReleaseRange::CurrentFrame);
    EXPECT_FALSE(g.exists("mine1"));
    EXPECT_FALSE(g.exists("mine2"));
    EXPECT_TRUE(g.exists("callerx"));
    EXPECT_TRUE(g.exists("pubx"));
    g.popFrame();
    g.popFrame();
}

// A skeleton has to cover the whole name, without regard to case. "*" may stand for nothing, so CF
// matches "cf*" and ABC matches "a*c*"; "?" needs its one character, so "ab?" does not match AB12.
TEST(Globals, SkeletonMatching)
{
    struct Case {
        const char* name;
        const char* skel;
        bool match;
    };
    const Case cases[] = {
        {"XXCLIENTS", "xx*", true}, {"XCLIENTS", "xx*", false}, {"XXX", "xxx*", true},
        {"CF", "cf*", true},        {"AB1", "ab?", true},       {"AB12", "ab?", false},
        {"ANYTHING", "*", true},    {"A1B", "*1*", true},       {"ABC", "a*c*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesSkeleton(c.name, c.skel), c.match) << c.name << " " << c.skel;
}

TEST(Globals, VisibleNamesForSaveTo)
{
    Globals g;
    g.setPublic("prfa", Value::integer(1));
    g.pushFrame("p");
    g.declareLocal("prfb");
    g.declarePrivate("prfc"); // not assigned: not a value yet
    g.pushFrame("q");
    g.setPrivate("prfd", Value::integer(2));
    // Seen from q, the local prfb of p is out of reach and prfc has no value, so neither is
    // listed. Names come back in upper case.
    EXPECT_EQ(g.visibleNames(), (std::vector<std::string>{"PRFA", "PRFD"}));
}

TEST(Globals, GenerationChangesWithBindingsNotWithValues)
{
    Globals g;
    g.assign("a", Value::integer(1));
    // Taken once "a" exists, so that the next assignment changes a value and makes no new name.
    const auto gen = g.generation();
    g.assign("a", Value::integer(2));
    EXPECT_EQ(g.generation(), gen);
    g.pushFrame("p");
    EXPECT_NE(g.generation(), gen);
    Globals other;
    // Two stores differ as well, so a number remembered from one cannot be mistaken for the state
    // of the other.
    EXPECT_NE(other.generation(), g.generation());
}
