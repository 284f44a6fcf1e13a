#pragma once
// Lays a report or label layout out over rows of a work area into pages.
//
// Every expression is compiled first, then evaluated once on the first row
// (on the blank row at the end of the file when there are none), so that a
// broken expression or a name that is neither a field nor a value fails
// before anything is laid out; the error keeps its number and names the
// layout and the element. The whole document is laid out before any output
// sees it.
//
// Reports: the title band opens the first page, the page header and footer
// frame every page, group headers and footers enclose the rows of each
// group (a group header keeps to its first row), the detail band repeats per
// row, the summary band ends the report. A band that does not fit goes to
// the next page; one taller than a page is carried over page by page.
// Labels: the detail band is one label, placed across and then down.
#include "runtime/lang/interpreter.h"
#include "runtime/report/report_document.h"
#include "runtime/report/report_layout.h"
#include "runtime/report/report_text.h"
#include "runtime/table/work_area.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

class ReportEngine {
public:
    // Compiles the layout's expressions with the interpreter's evaluator.
    ReportEngine(Interpreter& in, const ReportLayout& layout);
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // The rows are record numbers of the area, in the order to print; the
    // area must be the selected one. pageTotal is what _PAGETOTAL reads.
    // Leaves the record pointer wherever the layout left it.
    ReportDocument layOut(WorkArea& area, const std::vector<uint32_t>& rows, int pageTotal);
    // Some expression reads _PAGETOTAL: lay out twice, the second time
    // with the first pass's page count.
    bool needsPageTotal() const noexcept { return needsPageTotal_; }

private:
    struct Run;
    struct CompiledElement {
        const ReportBand* band = nullptr;
        const ReportElement* element = nullptr;
        CompiledExpr expression;
        CompiledExpr when;
    };
    struct CompiledBand {
        const ReportBand* band = nullptr;
        std::vector<CompiledElement> elements;
        bool stretches = false;
    };

    [[noreturn]] void rethrow(const RuntimeError& e, const std::string& where) const;
    CompiledExpr compile(const std::string& text, const std::string& where) const;
    const CompiledBand* band(BandKind kind, int group = 0) const;

    Interpreter& in_;
    const ReportLayout& layout_;
    TextMeasure measure_;
    std::vector<CompiledBand> bands_;
    std::vector<CompiledExpr> groups_;
    std::vector<CompiledExpr> variables_;
    bool needsPageTotal_ = false;
    std::map<std::string, std::shared_ptr<const QImage>> pictures_;

    friend struct Run;
};

} // namespace kw::rt
