/*
 * Turns the text of an expression into a tree of nodes by recursive descent over its tokens. The
 * grammar methods call one another from the loosest binding to the tightest: or, and, not,
 * comparison, sum, product, sign, power, and last the operands, where an opening bracket starts
 * again at the top. They share one token position, which only moves forward, and two counters that
 * limit the size of the tree. Names are sorted by the tokens that follow them; only function names
 * are looked up here. Malformed input ends in an exception, so no partial tree is returned.
 */
#include "runtime/expr/parser.h"

#include "runtime/expr/date_literal.h"
#include "runtime/expr/lexer.h"

#include <cmath>

namespace kw::rt {

namespace {

// Limits the recursion. The outermost expression takes one level and a bracket pair one more, so
// 199 nested pairs around a number pass and 200 are refused.
constexpr int kMaxDepth = 200;
// Counts over the whole expression, not per chain: binary operators and member steps after a dot
// draw on the same 1000.
constexpr int kMaxOperators = 1000;

class Parser {
public:
    Parser(std::vector<Token> toks, const Evaluator& ev) : t_(std::move(toks)), ev_(ev) {}

    NodePtr parse()
    {
        NodePtr e = expression();
        // expression() stops at the first token it cannot use, so a leftover such as the second
        // number in `1 2` shows up only here.
        if (peek() != Tok::End)
            throwSyntax("unexpected text at " + std::to_string(t_[i_].pos + 1));
        return e;
    }

private:
    // Reading past the list gives End, so lookahead needs no bounds check.
    Tok peek(size_t ahead = 0) const
    {
        const size_t k = i_ + ahead;
        return k < t_.size() ? t_[k].kind : Tok::End;
    }
    // Stays on the last token instead of running off the list, which must hold at least one. The
    // reference stays valid because the list never changes during the parse.
    const Token& take() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    bool accept(Tok k)
    {
        if (peek() != k)
            return false;
        ++i_;
        return true;
    }
    void expect(Tok k, const char* what)
    {
        if (!accept(k))
            throwSyntax(std::string("missing ") + what);
    }

    // A long chain of operators makes a deep tree as surely as brackets do.
    NodePtr binary(BinOp op, NodePtr l, NodePtr r)
    {
        if (++operators_ > kMaxOperators)
            throw RuntimeError(err::Syntax, "Expression is too complex.");
        return makeBinary(op, std::move(l), std::move(r));
    }

    // Holds one level while a recursive call runs and gives it back afterwards, so siblings do not
    // add up: `(1)+(2)` reaches level 2, not 3.
    struct Depth {
        explicit Depth(int& d) : d_(d)
        {
            if (++d_ > kMaxDepth)
                throw RuntimeError(err::Syntax, "Expression is too complex.");
        }
        ~Depth() { --d_; }
        int& d_;
    };

    NodePtr expression()
    {
        Depth guard(depth_);
        NodePtr l = conjunction();
        while (accept(Tok::Or))
            l = binary(BinOp::Or, std::move(l), conjunction());
        return l;
    }
    NodePtr conjunction()
    {
        NodePtr l = negation();
        while (accept(Tok::And))
            l = binary(BinOp::And, std::move(l), negation());
        return l;
    }
    // Binds looser than a comparison: `not a = b` negates the result of `a = b`. A second NOT
    // recurses, so it takes a depth level.
    NodePtr negation()
    {
        if (accept(Tok::Not)) {
            Depth guard(depth_);
            return makeNot(negation());
        }
        return relation();
    }
    NodePtr relation()
    {
        NodePtr l = additive();
        for (;;) {
            BinOp op;
            switch (peek()) {
            case Tok::Eq: op = BinOp::Eq; break;
            case Tok::EqEq: op = BinOp::ExactEq; break;
            case Tok::Ne: op = BinOp::Ne; break;
            case Tok::Lt: op = BinOp::Lt; break;
            case Tok::Gt: op = BinOp::Gt; break;
            case Tok::Le: op = BinOp::Le; break;
            case Tok::Ge: op = BinOp::Ge; break;
            // Between two operands `$` tests containment; where an operand is due, primary() reads
            // it as the start of a currency constant.
            case Tok::Dollar: op = BinOp::Contains; break;
            // The token stays unread, for a caller further up to match.
            default: return l;
            }
            ++i_;
            l = binary(op, std::move(l), additive());
        }
    }
    NodePtr additive()
    {
        NodePtr l = multiplicative();
        for (;;) {
            if (accept(Tok::Plus))
                l = binary(BinOp::Add, std::move(l), multiplicative());
            else if (accept(Tok::Minus))
                l = binary(BinOp::Sub, std::move(l), multiplicative());
            else
                return l;
        }
    }
    NodePtr multiplicative()
    {
        NodePtr l = unary();
        for (;;) {
            BinOp op;
            switch (peek()) {
            case Tok::Star: op = BinOp::Mul; break;
            case Tok::Slash: op = BinOp::Div; break;
            case Tok::Percent: op = BinOp::Mod; break;
            default: return l;
            }
            ++i_;
            l = binary(op, std::move(l), unary());
        }
    }
    // A sign binds looser than a power: `-2^2` is -(2^2), so -4.
    NodePtr unary()
    {
        if (accept(Tok::Minus)) {
            Depth guard(depth_);
            return makeNegate(unary());
        }
        // A plus sign leaves no node but still recurses, hence the guard.
        if (accept(Tok::Plus)) {
            Depth guard(depth_);
            return unary();
        }
        return power();
    }
    // Powers group from the left: `2^3^2` is (2^3)^2, so 64.
    NodePtr power()
    {
        NodePtr l = primary();
        while (accept(Tok::Caret))
            l = binary(BinOp::Pow, std::move(l), exponent());
        return l;
    }
    // Allows a sign after `^` without taking in a following power: `2^-1^2` is (2^-1)^2, so 0.25.
    // Calling unary() here would make it 2^-(1^2).
    NodePtr exponent()
    {
        if (accept(Tok::Minus)) {
            Depth guard(depth_);
            return makeNegate(exponent());
        }
        if (accept(Tok::Plus)) {
            Depth guard(depth_);
            return exponent();
        }
        return primary();
    }

    NodePtr primary()
    {
        const Token& tok = take();
        switch (tok.kind) {
        case Tok::Number: return makeLiteral(Value::numeric(tok.number, tok.decimals));
        case Tok::String: return makeLiteral(Value::character(tok.text));
        // Read under the settings in force during the parse; the tree then holds the finished
        // value.
        case Tok::DateLit: return makeLiteral(parseDateLiteral(tok.text, ev_.settings()));
        case Tok::True: return makeLiteral(Value::logical(true));
        case Tok::False: return makeLiteral(Value::logical(false));
        case Tok::Null: return makeLiteral(Value::null());
        case Tok::Dollar: { // a currency constant: $12.50
            const bool negative = accept(Tok::Minus);
            if (peek() != Tok::Number)
                throwSyntax("$ needs a number");
            const double v = take().number;
            // Keeps the scaled amount below within 64 bits: the limit times 10000 is just under
            // 2^63.
            if (v > 922337203685477.0)
                throwSyntax("currency out of range");
            // Currency is passed as whole ten-thousandths: $12.50 becomes 125000.
            return makeLiteral(Value::currency(std::llround((negative ? -v : v) * 10000.0)));
        }
        case Tok::LParen: {
            NodePtr e = makeGroup(expression());
            expect(Tok::RParen, ")");
            return postfix(std::move(e), "expression");
        }
        case Tok::Ident: return name(tok.text);
        case Tok::End: throwSyntax("the expression ends too early");
        default: throwSyntax("unexpected operator at " + std::to_string(tok.pos + 1));
        }
    }

    // Arguments or subscripts up to the closing bracket; an argument left
    // out is an empty slot.
    std::vector<CallArg> arguments(Tok close)
    {
        std::vector<CallArg> args;
        // `f()` has no arguments, while `f(1,)` has two, the second one empty.
        if (accept(close))
            return args;
        for (;;) {
            CallArg a;
            if (peek() == Tok::Comma || peek() == close) {
                // left out
            } else if (accept(Tok::At)) {
                a.byRef = true;
                // Only a bare or m. name can follow. In `@a.b` the dot is neither a comma nor the
                // closing bracket, so the check after the argument refuses it.
                if (peek() != Tok::Ident)
                    throwSyntax("@ needs a name");
                std::string n = take().text;
                if (n == "M" && (peek() == Tok::Dot || peek() == Tok::Arrow) && peek(1) == Tok::Ident) {
                    ++i_;
                    a.node = makeVariable(take().text);
                } else {
                    a.node = makeBareName(std::move(n));
                }
            } else {
                a.node = expression();
            }
            args.push_back(std::move(a));
            if (accept(close))
                return args;
            expect(Tok::Comma, close == Tok::RParen ? ")" : "]");
        }
    }

    static void checkCount(const std::vector<CallArg>& args, int minArgs, int maxArgs)
    {
        const int n = static_cast<int>(args.size());
        if (n < minArgs || n > maxArgs)
            throwInvalidArgument();
    }

    // Passes on one or two subscripts, each of them present and given by value.
    static std::vector<CallArg> subscriptList(std::vector<CallArg> subs)
    {
        if (subs.empty() || subs.size() > 2)
            throwInvalidSubscript();
        for (const CallArg& a : subs)
            if (!a.node || a.byRef)
                throwSyntax("subscript");
        return subs;
    }

    // The order decides who gets a name: an intrinsic spelled in full, then a built-in, then an
    // abbreviated intrinsic, and last a procedure. A built-in therefore wins over an intrinsic's
    // abbreviation. Left-out arguments count towards the limits.
    NodePtr call(const std::string& fname, std::vector<CallArg> args)
    {
        if (const IntrinsicInfo* in = findIntrinsic(fname); in && in->name == fname) {
            checkCount(args, in->minArgs, in->maxArgs);
            return makeIntrinsicCall(in, std::move(args));
        }
        if (const BuiltinInfo* b = ev_.findFunction(fname)) {
            checkCount(args, b->minArgs, b->maxArgs);
            return makePureCall(fname, b, std::move(args));
        }
        if (const IntrinsicInfo* in = findIntrinsic(fname)) { // an abbreviation (EVAL)
            checkCount(args, in->minArgs, in->maxArgs);
            return makeIntrinsicCall(in, std::move(args));
        }
        return makeProcedureCall(fname, std::move(args));
    }

    NodePtr name(const std::string& first)
    {
        // Tested first, so `m.x` is a variable even if an alias is called M. The match is on a
        // capital M.
        if (first == "M" && (peek() == Tok::Dot || peek() == Tok::Arrow) && peek(1) == Tok::Ident) {
            ++i_;
            std::string var = take().text;
            NodePtr n;
            if (peek() == Tok::LParen || peek() == Tok::LBracket) {
                const Tok close = peek() == Tok::LParen ? Tok::RParen : Tok::RBracket;
                ++i_;
                n = makeElement(var, subscriptList(arguments(close)));
            } else {
                n = makeVariable(var);
            }
            return postfix(std::move(n), "m." + var);
        }
        if (peek() == Tok::Arrow && peek(1) == Tok::Ident) {
            ++i_;
            return makeAliasField(first, take().text, false);
        }
        if (accept(Tok::LParen))
            return postfix(call(first, arguments(Tok::RParen)), first);
        if (accept(Tok::LBracket))
            return postfix(makeElement(first, subscriptList(arguments(Tok::RBracket))), first);
        if (peek() == Tok::Dot && peek(1) == Tok::Ident) {
            // The token after the second name decides: `a.b` may be a field, but in `a.b.c` the
            // first name is taken as a variable holding an object.
            const Tok after = peek(2);
            if (after != Tok::Dot && after != Tok::LParen && after != Tok::LBracket) {
                // alias.field, or object.property when no table has that alias
                ++i_;
                return makeAliasField(first, take().text, true);
            }
            return postfix(makeVariable(first), first);
        }
        return makeBareName(first);
    }

    // .member, .method(args), .list[i] after an object-valued expression.
    NodePtr postfix(NodePtr base, std::string text)
    {
        while (peek() == Tok::Dot && peek(1) == Tok::Ident) {
            // The loop does not recurse, yet each step puts another node on top of the base, so it
            // counts as an operator.
            if (++operators_ > kMaxOperators)
                throw RuntimeError(err::Syntax, "Expression is too complex.");
            ++i_;
            std::string member = take().text;
            if (peek() == Tok::LParen || peek() == Tok::LBracket) {
                const bool bracket = peek() == Tok::LBracket;
                ++i_;
                base =
                    makeMemberCall(std::move(base), member, arguments(bracket ? Tok::RBracket : Tok::RParen), bracket);
            } else {
                base = makeMember(std::move(base), member, text);
            }
            // The path so far, without arguments or subscripts: for `a.b(1).c` the member C
            // receives "A.B" as the text of its base.
            text += "." + member;
        }
        return base;
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0;
    int operators_ = 0;
    const Evaluator& ev_;
};

} // namespace

NodePtr parseExpression(std::string_view text, const Evaluator& ev) { return Parser(tokenize(text), ev).parse(); }

} // namespace kw::rt
