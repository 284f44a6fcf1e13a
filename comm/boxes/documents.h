#pragma once
// Opening the browser's documents: with the program associated with them
// (the guarded shell open), or, when none is, with a program the
// representative picks ("Open With..."), started with the document as its
// one argument, never through a command line.
#include <string>

namespace kw::comm {

// The shell's failure text for a result code below 32; "" for a code
// without one.
std::string shellFailureText(int code);

// The program in the text chosen in the Open With dialog: cut after the
// first ".EXE" (any case) so that switches fall away, a leading double
// quote dropped.
std::string openWithProgram(const std::string& chosen);

// Starts the program without waiting, the document's full (native) path
// its one argument. False when it could not be started.
bool startProgramWithDocument(const std::string& program, const std::string& document);

// The form's Open File step for the file of the folder: the shell open,
// its failure box titled "DOCBOX" and, for results 2 and 31, the offer to
// pick a program. True when the form should close.
bool openBoxDocument(const std::string& folder, const std::string& name);

} // namespace kw::comm
