#pragma once
// Captions by message key (caption_id, label_id, check_id): the message's
// text trimmed when it is not empty, else its title trimmed when that is
// not empty, else the design caption. In a caption "\<" stands before the
// access key.
#include <QString>

#include <string>
#include <string_view>

namespace kw::classes {

// The caption for a key; an empty key or a key without a row keeps the
// design caption (a missing row is noted once).
std::string captionByKey(std::string_view key, std::string_view designCaption);

// The caption as a Qt button or label shows it: "\<" becomes the mnemonic
// "&", a literal "&" is doubled.
QString mnemonicText(std::string_view caption);
// The caption without its access-key marks (window titles).
QString plainText(std::string_view caption);

} // namespace kw::classes
