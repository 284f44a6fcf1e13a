/*
 * Turns a layout name from stored code into a parsed ReportLayout: the name gets its extension, is
 * resolved to an existing file, read whole into memory and handed to the parser. A step that fails
 * throws, so a caller never gets a half-read layout.
 */
#include "runtime/report/report_files.h"

#include "runtime/os/paths.h"
#include "runtime/report/layout_parser.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <fstream>
#include <iterator>

namespace kw::rt {

namespace {

constexpr std::streamoff kLargestLayout = 1 << 20;

} // namespace

std::string layoutFileName(std::string_view name, ReportLayout::Kind kind)
{
    std::string n = trimmed(name);
    const size_t slash = n.find_last_of("\\/");
    // The dot is looked for only behind the last slash, so one in a folder name does not count:
    // "v1.2\order" becomes "v1.2\order.krep".
    const size_t dot = n.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot == std::string::npos)
        n += kind == ReportLayout::Kind::Label ? kLabelLayoutExtension : kReportLayoutExtension;
    return n;
}

ReportLayout loadLayout(std::string_view name, ReportLayout::Kind kind)
{
    const std::string file = layoutFileName(name, kind);
    const std::optional<std::string> native = resolveExisting(file, Containment::Required);
    if (!native)
        throw RuntimeError(err::FileNotFound, "File '" + file + "' does not exist.");
    std::ifstream in(*native, std::ios::binary);
    if (!in)
        throw RuntimeError(err::ReadError, "Cannot read the file '" + file + "'.");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The size is checked before the read, so a huge file is not pulled into memory; exactly
    // 1048576 bytes still pass.
    if (size < 0 || size > kLargestLayout)
        throw RuntimeError(err::Syntax, "Report layout '" + trimmed(name) + "' is too large for a layout.");
    in.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
        throw RuntimeError(err::ReadError, "Cannot read the file '" + file + "'.");
    ReportLayout layout = parseLayout(text, trimmed(name));
    return layout;
}

} // namespace kw::rt
