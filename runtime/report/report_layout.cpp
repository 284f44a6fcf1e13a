#include "runtime/report/report_layout.h"

namespace kw::rt {

std::string describeBand(const ReportBand& band)
{
    switch (band.kind) {
    case BandKind::Title: return "title band";
    case BandKind::PageHeader: return "page header band";
    case BandKind::GroupHeader: return "group " + std::to_string(band.group) + " header band";
    case BandKind::Detail: return "detail band";
    case BandKind::GroupFooter: return "group " + std::to_string(band.group) + " footer band";
    case BandKind::PageFooter: return "page footer band";
    case BandKind::Summary: return "summary band";
    }
    // The switch names every BandKind and has no default, so only a value outside the enumeration
    // gets here. A new kind needs its own case.
    return "band";
}

std::string describeElement(const ReportBand& band, const ReportElement& element)
{
    const char* kind = "text";
    switch (element.kind) {
    case ElementKind::Text: kind = "text"; break;
    case ElementKind::Label: kind = "label"; break;
    case ElementKind::Line: kind = "line"; break;
    case ElementKind::Box: kind = "box"; break;
    case ElementKind::Picture: kind = "picture"; break;
    }
    return "line " + std::to_string(element.line) + " (" + kind + " in the " + describeBand(band) + ")";
}

} // namespace kw::rt
