#pragma once
// One entry of a remote folder or of an archive, as the objects list them.
#include <QDateTime>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct RemoteEntry {
    std::string name;   // Windows-1252
    double size = -1;   // bytes; -1 when the server did not say
    QDateTime modified; // invalid when not known
    bool folder = false;
};

// An MLSD answer (one "fact=value;... name" line per entry); the folder
// itself and its parent are left out. Names arrive as UTF-8.
std::vector<RemoteEntry> parseMlsd(std::string_view text);

// An NLST answer: one name a line, possibly with the folder in front.
std::vector<RemoteEntry> parseNameList(std::string_view text);

// By name without regard to case, as the platform lists folders.
void sortByName(std::vector<RemoteEntry>& entries);

} // namespace kw::rt
