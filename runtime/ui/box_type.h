#pragma once
// The platform's message-box type numbers (button set + icon + default
// button, summed) and the answers a box gives.
#include <string>
#include <vector>

namespace kw::rt {

namespace answer {
inline constexpr int TimedOut = -1;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace answer

enum class BoxIcon { None, Stop, Question, Exclamation, Information };

struct BoxType {
    int buttonSet = 0; // 0..5; other values give OK only
    BoxIcon icon = BoxIcon::None;
    int defaultIndex = 0;     // 0-based, within the buttons
    bool systemModal = false; // 4096

    // The answers of the buttons, left to right.
    std::vector<int> buttons() const;
    int defaultAnswer() const;
    // The answer Escape or the close box gives; 0 when the box has none
    // (Yes/No and Abort/Retry/Ignore must be answered with a button).
    int escapeAnswer() const;
};

BoxType decodeBoxType(int type);

// "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No".
std::string answerName(int answer);

} // namespace kw::rt
