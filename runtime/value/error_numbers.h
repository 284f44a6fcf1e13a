#pragma once
// Every error number the program raises, each named once. The numbers are
// the platform's, so that the global handler and stored code (ERROR()) tell
// errors apart as they always have; the comment gives the platform's text.
namespace kw::rt::err {

// A routine's own report, numbered 0 (a tag that the key-tag dictionaries
// do not list).
inline constexpr int RoutineReport = 0;
inline constexpr int FileNotFound = 1;         // File does not exist.
inline constexpr int FileOpenElsewhere = 3;    // File is in use (open in another work area).
inline constexpr int EndOfFile = 4;            // End of file encountered.
inline constexpr int RecordOutOfRange = 5;     // Record is out of range.
inline constexpr int FileExists = 7;           // File already exists.
inline constexpr int DataTypeMismatch = 9;     // Data type mismatch.
inline constexpr int Syntax = 10;              // Syntax error.
inline constexpr int InvalidArgument = 11;     // Function argument value, type, or count is invalid.
inline constexpr int VariableNotFound = 12;    // Variable is not found.
inline constexpr int AliasNotFound = 13;       // Alias is not found.
inline constexpr int NotATable = 15;           // Not a table.
inline constexpr int UnrecognizedCommand = 16; // Unrecognized command verb.
inline constexpr int AliasInUse = 24;          // Alias name is already in use.
inline constexpr int NoIndexOrder = 26;        // Table has no index order set.
inline constexpr int InvalidSubscript = 31;    // Invalid subscript reference.
inline constexpr int BeginningOfFile = 38;     // Beginning of file encountered.
inline constexpr int NumericOverflow = 39;    // Numeric overflow. Data was lost. (also an upgrade that would lose data)
inline constexpr int MemoFileInvalid = 41;    // Memo file is missing or is invalid.
inline constexpr int CyclicRelation = 44;     // Cyclic relation.
inline constexpr int FieldNotFound = 47;      // No fields found to process / field not found.
inline constexpr int NoTableOpen = 52;        // No table is open in the current work area.
inline constexpr int MissingParameters = 94;  // Must specify additional parameters.
inline constexpr int FileInUse = 108;         // File is in use by another user (another program holds it).
inline constexpr int RecordInUse = 109;       // Record is in use by another user.
inline constexpr int ExclusiveRequired = 110; // File must be opened exclusively.
inline constexpr int ReadOnly = 111;          // Cannot write to a read-only file.
inline constexpr int IndexMismatch = 114;     // Index does not match the table.
inline constexpr int PrinterNotReady = 125;   // Printer is not ready.
inline constexpr int InvalidPath = 202;       // Invalid path or file name.
inline constexpr int NotAnArray = 232;        // "name" is not an array.
inline constexpr int IoFailure = 1002;        // Input/output operation failed.
inline constexpr int ReadError = 1104;        // Error reading file.
inline constexpr int TooFewArguments = 1229;  // Too few arguments.
inline constexpr int TooManyArguments = 1230; // Too many arguments.
inline constexpr int DivisionByZero = 1307;   // Division by 0.
inline constexpr int NullNotAllowed = 1581;   // Field does not accept null values.
inline constexpr int TagNotFound = 1683;      // Index tag is not found.
inline constexpr int FileAccessDenied = 1705; // File access is denied.
inline constexpr int StructuralIndexMissing = 1707; // Structural index file is not found.
inline constexpr int ClassNotFound = 1733;          // Class definition is not found.
inline constexpr int PropertyNotFound = 1734;       // Property is not found (also an unknown method).
inline constexpr int PropertyReadOnly = 1743;       // Property is read-only.
inline constexpr int SqlHaving = 1803;              // SQL: HAVING clause is invalid.
inline constexpr int SqlColumnNotFound = 1806;      // SQL: column is not found.
inline constexpr int SqlGroupBy = 1807;             // SQL: GROUP BY clause is missing or invalid.
inline constexpr int SqlOrderBy = 1808;             // SQL: ORDER BY clause is invalid.
inline constexpr int SqlSubquery = 1810;            // SQL: invalid use of a subquery.
inline constexpr int NotAnObject = 1924;            // "name" is not an object (also a released one).
inline constexpr int UnknownMember = 1925;          // Unknown member.
inline constexpr int NotAMemoryFile = 1950;         // A damaged or foreign memory file.
inline constexpr int NestingTooDeep = 1998;         // Routines calling routines without end.
inline constexpr int NotAvailable = 1999;           // A feature or part of the system that is not present.
inline constexpr int AmbiguousDate = 2033;          // Ambiguous date/datetime constant.
inline constexpr int InvalidDate = 2034;            // Date/datetime evaluated to an invalid value.
// The controls' own (tree view, image list, navigation bar).
inline constexpr int IndexOutOfBounds = 35600; // Index out of bounds.
inline constexpr int ElementNotFound = 35601;  // Element not found.
inline constexpr int KeyNotUnique = 35602;     // Key is not unique in collection.
inline constexpr int InvalidKey = 35603;       // Invalid key.

} // namespace kw::rt::err
