#pragma once
// Desktop services: opening a file or link with the program associated with
// it, special folders, the user key, the clipboard and the bell.
#include <string>
#include <string_view>

namespace kw::rt {

// The result codes of the old shell call that the callers test.
namespace shellcode {
inline constexpr int EmptyName = -1;
inline constexpr int FileNotFound = 2;
inline constexpr int NoAssociation = 31;
inline constexpr int Success = 33; // anything above 32 is success
} // namespace shellcode

// Opens an existing file (a platform path, see paths.h), an http or https
// address or a mailto link with the program associated with it. Answers a
// shell code: EmptyName for an empty target, FileNotFound for a file that is
// not there, NoAssociation when nothing could open it. Any other kind of
// target (another scheme, a program to run) is refused with err::InvalidArgument:
// the text may come from data, and only documents and links are meant. For
// the same reason a file must lie below the program folder, as a stored
// name must (Containment::Required): else err::InvalidPath.
int openWithAssociatedProgram(std::string_view target);

// The folder of an old special-folder number (5 = the user's documents,
// 0 = desktop, 26 = application data, 28 = local application data,
// 39 = pictures), native; empty for a number we do not know.
std::string specialFolder(int csidl);

// "machine # user": a stable text per login, as SYS(0) gives.
std::string userKey();

// The clipboard. HTML goes as "HTML Format" (text/html) only, with no plain
// text form, as the order mail expects. Text is Windows-1252.
void setClipboardHtml(std::string_view html);
void setClipboardText(std::string_view text);
std::string clipboardText();

// One bell sound.
void ringBell();

} // namespace kw::rt
