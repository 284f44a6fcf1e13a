#pragma once
// The environment switches (SET ...) that change how the language evaluates.
// One instance is current for the whole program; code that changes a switch
// for a while restores it afterwards.

namespace kw::rt {

inline constexpr int kReprocessForever = -1;
inline constexpr int kReprocessAutomatic = -2;

enum class DateOrder {
    American,
    British,
    German,
    Ansi,
    Japan,
    Ymd,
    Dmy,
    Mdy,
    Italian,
    French,
    Usa,
    Taiwan,
    Short, // the system's short form
    Long,  // the system's long form
};

struct LangSettings {
    bool exact = false;   // SET EXACT: `=` compares padded instead of by prefix
    bool deleted = false; // SET DELETED: deleted rows hidden
    bool century = false; // SET CENTURY: four-digit years shown
    int centuryBase = 19; // SET CENTURY TO n ROLLOVER r: two-digit years below r
    int rollover = 0;     //   fall in century n+1, the rest in century n
    DateOrder dateOrder = DateOrder::American;
    char dateMark = '/';              // SET MARK TO; SET DATE puts its format's own in force
    int decimals = 2;                 // SET DECIMALS: decimals of computed numbers shown
    bool safety = true;               // SET SAFETY: confirm before overwriting files
    bool strictDate = true;           // SET STRICTDATE
    bool hours24 = false;             // SET HOURS TO 24
    bool seconds = true;              // SET SECONDS
    bool ansi = false;                // SET ANSI: SQL comparison of texts of unequal length
    bool queryRules = false;          // the query engine's own copy: `=` and `==` compare texts as
                                      //   queries do (SET ANSI decides, SET EXACT does not)
    bool udfParmsByReference = false; // SET UDFPARMS TO REFERENCE: plain variables passed to
                                      //   functions are passed by reference
    // SET REPROCESS TO n [SECONDS] | AUTOMATIC: how long a lock that another
    // program holds is tried again - n more attempts (n seconds), for ever
    // (kReprocessForever, AUTOMATIC), or none (0).
    int reprocess = 0;
    bool reprocessSeconds = false;
};

// The switches in force, those of the runtime installed (runtime/ui/
// runtime.h); "not available" while none is. Single-threaded, as the
// platform is.
LangSettings& settings();
// Makes the switches the ones in force; returns those they replace. The
// runtime object calls it.
LangSettings* setCurrentSettings(LangSettings* s) noexcept;

// Restores the switches it saw on construction when it goes out of scope.
class SettingsGuard {
public:
    SettingsGuard() : saved_(settings()) {}
    ~SettingsGuard() { settings() = saved_; }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    LangSettings saved_;
};

} // namespace kw::rt
