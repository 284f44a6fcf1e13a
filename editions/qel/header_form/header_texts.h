#pragma once
// What the QEL header form shows and does beyond its controls: the
// drop-ship and contact texts, the possessive of a name, the copy of a
// previously entered address into the drop-ship values, the enable keys of
// its controls, and Save - Go To Size Run.
#include <string>
#include <string_view>
#include <vector>

namespace kw::editions::qel {

// A zip code as the five-digit part and the extension: split at "-" when
// there is one, else the digits 1-5 and 6-9 ("12345-6789", "123456789",
// "12345" and a value padded to its width all come out right).
struct ZipParts {
    std::string zip;
    std::string extension;
};
ZipParts splitZip(std::string_view zipCode);

// The drop-ship address, one non-empty trimmed part a line: name, first
// and second street, the city line (csz), country, contact, phone, fax,
// e-mail.
std::string dropShipText();
// The confirmation contact: name, title, phone, fax, e-mail, each the
// override value when there is one, else the head office's.
std::string contactText();
// appostro: the trimmed text with "'" and an "s" unless it ends in s.
std::string appostro(std::string_view text);

// The picked row of the previously entered addresses (list xxdrpshipa)
// into the drop-ship values: name, street, country, city, state, zip,
// contact, phone, fax and e-mail; the list has no second and third street,
// so those are blanked rather than left from another address. Nothing else
// (the customer's name above all) is written. False when no row is picked.
bool takePreviousAddress(int row);

// The enable keys of the header form's ruled controls, and the answer of
// the edition's rule program for one.
struct EnableKey {
    const char* control;
    const char* key;
};
const std::vector<EnableKey>& headerEnableKeys();
bool headerEnabled(std::string_view key);

// Save - Go To Size Run: src 1, the header saved through xxHsvQel, and the
// main window's size-run request only once the save was completed.
bool saveAndGoToSizeRun();

} // namespace kw::editions::qel
