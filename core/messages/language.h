#pragma once
// Choosing the language: the language file of a vendor folder read at the
// start of each pass, and the representative's pick. The language in force
// and the services these routines reach: language_services.h.
#include "core/messages/language_services.h"

#include <string>

namespace kw::core {

// Declares gclanguagecode, gcmsgtitle, gcmsgtext, gnmsgboxtype and
// gnmsgtimeout, takes the language code from the first line of the
// language file in the vendor folder (m.avc_path) and opens the message
// table. A file that is missing, unreadable or whose first line is not a
// two-letter code gives the default language.
void lang_ini();
void lang_ini(const std::string& vendorFolder);

// Lets the representative choose the language (see languageServices()).
void lang_pick(bool fromMenu = false);

// The language file of a vendor folder.
std::string languageFilePath(const std::string& vendorFolder);

} // namespace kw::core
