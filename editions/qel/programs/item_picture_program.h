#pragma once
// xxijpqel, the item picture of the size-run grid: run without arguments it
// makes sure the item-picture toolbar is there (created once, kept in the
// global tbrjpg, docked at the top of the desktop frame when there is one)
// and shows the current line's picture; run with the from-availability flag
// (each row entry) it shows the picture of the current working line's style,
// <vendor folder>\bitmaps\<scode>.jpg, or nojpg.jpg when there is none. Its
// entry jpeg_dclick opens the shown picture with its associated program.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::classes {
class tbr_itt_jpg;
}

namespace kw::editions::qel {

// The toolbar held in tbrjpg, created (and kept there) when missing.
classes::tbr_itt_jpg* itemPictureToolbar();
// The style's own picture in the vendor's bitmaps folder, "" when it has
// none or its code is not a plain file name.
std::string stylePictureFile(const std::string& style);
// The picture file of the current working line (a path in the vendor's
// bitmaps folder): the style's own when it exists, else nojpg.jpg. A style
// code that is not a plain file name has no picture of its own.
std::string itemPictureFile();
// The toolbar there, showing itemPictureFile().
void showItemPicture();
// Opens the shown picture; the shell code (FileNotFound with none).
int openItemPicture();

void registerItemPictureProgram(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
