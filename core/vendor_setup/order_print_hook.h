#pragma once
// The edition's order print hook ord_print, called with each value in a
// slot of its own, whoever calls: the print clauses, the tag-print flag,
// the size-scale summary flag, the HTML flag and the blank-order flag, in
// this order. (The callers once passed the HTML flag in the size-scale
// slot, and the blank-order flag in the HTML one.)
#include <string>

namespace kw::core {

inline constexpr const char* kPrintClauses = "noconsole to print prompt";
inline constexpr const char* kPreviewClauses = "preview";

struct OrderPrintRequest {
    std::string clauses = kPreviewClauses; // "noconsole to print prompt" or "preview"
    bool tagPrint = false;                 // print every header whose o_print is true
    bool sizeScaleSummary = false;
    bool html = false;
    bool blankOrder = false;
};

// Runs ord_print when the edition has it; false when it has not (nothing is
// printed then).
bool runOrderPrintHook(const OrderPrintRequest& request);

} // namespace kw::core
