#include "comm/import/inbox_names.h"

#include "core/tables/table_paths.h"
#include "runtime/value/text_case.h"

namespace kw::comm {

InboxName splitInboxName(std::string_view name)
{
    InboxName n;
    n.name = rt::upperAscii(core::trimmed(name));
    const size_t dot = n.name.size() > 1 ? n.name.find('.', 1) : std::string::npos;
    if (dot == std::string::npos || dot + 1 == n.name.size())
        return n;
    n.base = n.name.substr(0, dot);
    n.extension = n.name.substr(dot + 1);
    return n;
}

bool plainInboxName(std::string_view name)
{
    if (name.empty() || name.front() == ' ' || name.front() == '-')
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return false;
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|': return false;
        default: break;
        }
    }
    return true;
}

bool isCompanionName(std::string_view upperName)
{
    if (upperName.size() < 4)
        return false;
    const std::string_view tail = upperName.substr(upperName.size() - 4);
    return tail == ".FPT" || tail == ".CDX";
}

} // namespace kw::comm
