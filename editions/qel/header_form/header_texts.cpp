/*
 * Builds the address and contact texts the header form shows, and carries out its address copy,
 * enable queries and Save - Go To Size Run. The texts are composed from globals, with the final
 * layout left to the programs boxstring and csz, which are run by name. takePreviousAddress writes
 * the same od values that dropShipText reads, so a text built before the copy is out of date after
 * it. Enable answers come from xxHsrQel, which must be registered before headerEnabled is called.
 */
#include "editions/qel/header_form/header_texts.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "editions/qel/header_save/header_save.h"
#include "editions/qel/hook_library/built_lists.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/ui/object_ref.h"

#include <QObject>
#include <QVariant>

#include <cctype>

namespace kw::editions::qel {

using rt::Value;

namespace {

constexpr const char* kPreviousAddresses = "_3DY0MNSS5";

std::string value(const char* name) { return core::trimmed(core::globalText(name)); }

// Each part is passed as its own argument in the given order. An answer that is not text becomes
// an empty string.
std::string lines(const std::vector<std::string>& parts)
{
    std::vector<Value> args;
    for (const std::string& p : parts)
        args.push_back(Value::character(p));
    const Value text = runByName("boxstring", args);
    return text.isCharacter() ? text.text() : std::string{};
}

} // namespace

ZipParts splitZip(std::string_view zipCode)
{
    // Trimming comes first because the all-digits test below compares lengths, and padding blanks
    // would make it fail.
    const std::string code = core::trimmed(zipCode);
    // A dash decides the split before digits are looked at, and each side is cut to its width:
    // "12345-67890" gives "12345" and "6789".
    if (const size_t dash = code.find('-'); dash != std::string::npos)
        return {core::trimmed(code.substr(0, dash)).substr(0, 5), core::trimmed(code.substr(dash + 1)).substr(0, 4)};
    std::string digits;
    for (char c : code)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (digits.size() != code.size())
        return {code.substr(0, 5), {}}; // not all digits (a postcode abroad): shown as given
    // Five digits or fewer leave the extension empty: "1234567" gives "12345" and "67", "1234"
    // gives "1234" and nothing.
    return {digits.substr(0, 5), digits.size() > 5 ? digits.substr(5, 4) : std::string{}};
}

std::string dropShipText()
{
    // csz takes the zip and its extension as separate arguments, so the stored code is split
    // before the city line is made.
    const ZipParts zip = splitZip(core::globalText("odzipcode"));
    std::vector<Value> city = {Value::character(value("odcity")), Value::character(value("odstate")),
                               Value::character(zip.zip), Value::character(zip.extension)};
    const Value cityLine = runByName("csz", city);
    return lines({value("odname"), value("odstreet1"), value("odstreet2"),
                  cityLine.isCharacter() ? cityLine.text() : std::string{}, value("odcountry"), value("odcontact"),
                  value("odphone"), value("odfax"), value("odemail")});
}

std::string contactText()
{
    // The choice is made field by field: an override name with a blank override phone shows that
    // name beside the head office's phone.
    const auto either = [](const char* override, const char* headOffice) {
        const std::string own = value(override);
        return own.empty() ? value(headOffice) : own;
    };
    return lines({either("orcontact", "oxcontact"), either("orcontitle", "oxcontitle"),
                  either("orconphone", "oxconphone"), either("orconfax", "oxconfax"),
                  either("orconemail", "oxconemail")});
}

std::string appostro(std::string_view text)
{
    const std::string t = core::trimmed(text);
    // The empty test guards back(), which must not be called on an empty string. "James" gives
    // "James'" and "Anna" gives "Anna's".
    const bool endsInS = !t.empty() && (t.back() == 's' || t.back() == 'S');
    return t + "'" + (endsInS ? "" : "s");
}

bool takePreviousAddress(int row)
{
    if (row < 1)
        return false;
    const BuiltList list = builtList(kPreviousAddresses);
    const auto cell = [&](int col) {
        const Value v = listCell(list, row, col);
        return Value::character(v.isCharacter() ? v.text() : std::string{});
    };
    // The column numbers follow the list's own layout: country stands before city, and column 10
    // is not copied.
    const struct {
        int col;
        const char* value;
    } copies[] = {{2, "odname"},    {3, "odstreet1"}, {4, "odcountry"}, {5, "odcity"}, {6, "odstate"},
                  {7, "odzipcode"}, {8, "odcontact"}, {9, "odphone"},   {11, "odfax"}, {12, "odemail"}};
    for (const auto& c : copies)
        core::setGlobal(c.value, cell(c.col));
    for (const char* street : {"odstreet2", "odstreet3"})
        core::setGlobal(street, Value::character(""));
    return true;
}

const std::vector<EnableKey>& headerEnableKeys()
{
    // The table is built once and returned by reference, so it stays valid for the whole run.
    // cmdDropShip and cmdContact share one key and therefore get the same answer.
    static const std::vector<EnableKey> keys = {
        {"Cnt_oxOrdType", "ORDERTYPE"},
        {"cntShipVia", "SHIPVIA"},
        {"cntPrograms", "HDRPROGRAMS"},
        {"Cnt_Pick_A_List", "PICKALIST"},
        {"cnt_oxSDate", "STARTDATE"},
        {"cnt_oxCDate", "CANCELDATE"},
        {"cntShipBy", "SHIPBY"},
        {"cntPromise", "PROMISE"},
        {"Cnt_Pick_A_List.cmd_sdate", "PICKLISTDATE"},
        {"Cnt_Pick_A_List.cmd_ponum", "ADDLISTPO"},
        {"cmdDropShip", "DROPSHIP"},
        {"cmdContact", "DROPSHIP"},
        {"chkBulk", "CHKBULK"},
        {"chkQuickRes", "CHKQUICKRES"},
    };
    return keys;
}

bool headerEnabled(std::string_view key)
{
    std::vector<Value> args = {Value::character(std::string(key))};
    const Value answer = runByName("xxHsrQel", args);
    // An answer that is not logical counts as disabled.
    return answer.isLogical() && answer.logical();
}

bool saveAndGoToSizeRun()
{
    // src is set before the save and stays 1 even when the save is refused.
    core::setGlobal("src", Value::numeric(1, 0));
    // No form is passed, so xxHsvQel takes the one held in the global xxhdrqel. An incomplete
    // header answers false, and the main window is then left without the request.
    const bool saved = xxHsvQel("SAVE", Value()).logical();
    if (saved)
        if (QObject* screen = rt::toQObject(core::globalValue("go_scr")))
            screen->setProperty("lGoToSizeRun", QVariant(true));
    return saved;
}

} // namespace kw::editions::qel
