#pragma once
// The representative this installation belongs to: number, name and the
// three-character computer code that goes into record keys, order numbers
// and export file names. They are installation settings, kept in the
// section [Representative] of CONTROL\kwanta.ini (keys Number, Name and
// ComputerCode); what the file lacks is empty.
namespace kw::core {

inline constexpr const char* kInstallationSettings = "CONTROL\\kwanta.ini";
inline constexpr const char* kRepresentativeSection = "Representative";

// Fills vrepnum, vrepname and vrepcpu from the installation settings.
void loadRepresentative();

} // namespace kw::core
