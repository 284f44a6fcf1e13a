/*
 * Splits the platform's summed message-box number into button set, icon, default button and
 * modality, and names the answers. The default and Escape answers are both derived from buttons(),
 * so the order of buttons is decided in that one place.
 */
#include "runtime/ui/box_type.h"

namespace kw::rt {

BoxType decodeBoxType(int type)
{
    BoxType t;
    if (type < 0)
        type = 0;
    // Each part has its own bits. 292 is 4 + 32 + 256: buttons Yes and No, the question icon, and
    // default index 1, which is No.
    t.buttonSet = type & 0xF;
    if (t.buttonSet > 5)
        t.buttonSet = 0;
    switch (type & 0x70) {
    case 16: t.icon = BoxIcon::Stop; break;
    case 32: t.icon = BoxIcon::Question; break;
    case 48: t.icon = BoxIcon::Exclamation; break;
    case 64: t.icon = BoxIcon::Information; break;
    default: break;
    }
    // Needs buttonSet already decoded, because buttons() reads it to give the limit.
    const int def = (type & 0x300) >> 8;
    // A default beyond the last button falls back to the first, as the
    // operating system's box does.
    t.defaultIndex = def < static_cast<int>(t.buttons().size()) ? def : 0;
    t.systemModal = (type & 4096) != 0;
    return t;
}

std::vector<int> BoxType::buttons() const
{
    using namespace answer;
    switch (buttonSet) {
    case 1: return {Ok, Cancel};
    case 2: return {Abort, Retry, Ignore};
    case 3: return {Yes, No, Cancel};
    case 4: return {Yes, No};
    case 5: return {Retry, Cancel};
    default: return {Ok};
    }
}

int BoxType::defaultAnswer() const { return buttons().at(static_cast<size_t>(defaultIndex)); }

int BoxType::escapeAnswer() const
{
    // A lone OK button also answers Escape; otherwise the set must contain Cancel.
    const auto b = buttons();
    if (b.size() == 1)
        return b.front();
    for (int a : b)
        if (a == answer::Cancel)
            return a;
    return 0;
}

std::string answerName(int a)
{
    switch (a) {
    case answer::Ok: return "OK";
    case answer::Cancel: return "Cancel";
    case answer::Abort: return "Abort";
    case answer::Retry: return "Retry";
    case answer::Ignore: return "Ignore";
    case answer::Yes: return "Yes";
    case answer::No: return "No";
    case answer::TimedOut: return "time-out";
    default: return "answer " + std::to_string(a);
    }
}

} // namespace kw::rt
