// The message lookup: the fallback over vendor and language, the tense rule,
// box types and marked texts, and what the showing operations put on screen.
#include "messages_fixture.h"
#include "support/error_of.h"

#include "runtime/table/work_areas.h"
#include "runtime/ui/box_type.h"

namespace {

using namespace kw::core;
using kw::rt::Value;
using kwtest::row;

// Covers the way from a key to a row and from the row to the screen, using small tables made by
// each test.
class MessagesLookup : public kwtest::MessagesFixture {};

// Key _FULL00001 has a row for every vendor/language pair and tense;
// _LANG00001 only rows for every vendor; _VEND00001 only rows without a
// language; _NONE00001 only the plain row.
std::vector<MessageRow> fallbackRows()
{
    std::vector<MessageRow> rows;
    // The text of each row spells out its own vendor, language and tense, with '-' for an empty
    // one, so a wrong choice can be read from the failure message. These loops give 3 x 2 x 2 = 12
    // rows.
    for (const char* tense : {"", "S", "P"})
        for (const char* v : {"QEL", ""})
            for (const char* l : {"FR", ""})
                rows.push_back(row("_FULL00001", tense, v, l, "t",
                                   std::string(*v ? v : "-") + "/" + (*l ? l : "-") + "/" + (*tense ? tense : "-")));
    for (const char* tense : {"", "S", "P"}) {
        rows.push_back(row("_LANG00001", tense, "", "FR", "t", std::string("-/FR/") + (*tense ? tense : "-")));
        rows.push_back(row("_LANG00001", tense, "", "", "t", std::string("-/-/") + (*tense ? tense : "-")));
        rows.push_back(row("_VEND00001", tense, "QEL", "", "t", std::string("QEL/-/") + (*tense ? tense : "-")));
        rows.push_back(row("_VEND00001", tense, "", "", "t", std::string("-/-/") + (*tense ? tense : "-")));
        rows.push_back(row("_NONE00001", tense, "", "", "t", std::string("-/-/") + (*tense ? tense : "-")));
    }
    return rows;
}

// The count fixes the tense first, then the lookup goes from the row for both vendor and language
// to more general ones within that tense. For `_VEND00001` with QEL, FR and count 1, there is no
// FR row, so the answer is QEL/-/S.
TEST_F(MessagesLookup, FallbackOverVendorLanguageAndTense)
{
    useRows(fallbackRows());
    struct Case {
        const char* key;
        const char* vendor;
        const char* language;
        // Chooses the tense: 1 asks for S, 2 and 7 for P, and 0, -1 and 0.5 for the row without a
        // tense.
        double count;
        const char* want;
    } cases[] = {
        // vendor and language
        {"_FULL00001", "QEL", "FR", 0, "QEL/FR/-"},
        {"_FULL00001", "QEL", "FR", 1, "QEL/FR/S"},
        {"_FULL00001", "QEL", "FR", 2, "QEL/FR/P"},
        // language only: another vendor active
        {"_FULL00001", "QED", "FR", 0, "-/FR/-"},
        {"_FULL00001", "QED", "FR", 1, "-/FR/S"},
        {"_FULL00001", "QED", "FR", 2, "-/FR/P"},
        // vendor only: no language in force
        {"_FULL00001", "QEL", "", 0, "QEL/-/-"},
        {"_FULL00001", "QEL", "", 1, "QEL/-/S"},
        {"_FULL00001", "QEL", "", 2, "QEL/-/P"},
        // neither
        {"_FULL00001", "QED", "DE", 0, "-/-/-"},
        {"_FULL00001", "", "", 1, "-/-/S"},
        {"_FULL00001", "QED", "", 2, "-/-/P"},
        // keys with fewer rows fall through to the next step
        {"_LANG00001", "QEL", "FR", 0, "-/FR/-"},
        {"_LANG00001", "QEL", "DE", 2, "-/-/P"},
        {"_VEND00001", "QEL", "FR", 1, "QEL/-/S"},
        {"_VEND00001", "QED", "FR", 0, "-/-/-"},
        {"_NONE00001", "QEL", "FR", 2, "-/-/P"},
        // counts that are not 1 or more are tenseless
        {"_NONE00001", "QEL", "FR", -1, "-/-/-"},
        {"_NONE00001", "QEL", "FR", 0.5, "-/-/-"},
        {"_NONE00001", "QEL", "FR", 7, "-/-/P"},
    };
    for (const Case& c : cases) {
        vendor = c.vendor;
        setLanguage(c.language);
        const Message m = get_messag(c.key, Value::numeric(c.count));
        EXPECT_TRUE(m.found) << c.key << " " << c.vendor << " " << c.language << " " << c.count;
        EXPECT_EQ(m.text, c.want) << c.key << " " << c.vendor << " " << c.language << " " << c.count;
    }
    // A count that is not a number counts as 0.
    vendor = "QEL";
    setLanguage("FR");
    // The character '2' is not converted, so this gives the tenseless row and not P; leaving the
    // count out does the same.
    EXPECT_EQ(get_messag("_FULL00001", Value::character("2")).text, "QEL/FR/-");
    EXPECT_EQ(get_messag("_FULL00001").text, "QEL/FR/-");
}

// The vendor and language may be relaxed, the tense may not. Count 1 asks for an S row, and the
// tenseless row of the same key is not used in its place.
TEST_F(MessagesLookup, NoFallbackBetweenTenses)
{
    useRows({row("_TENSELESS", "", "", "", "Title", "No number here", "64")});
    ui->expectBox(kw::rt::answer::Ok, "[_TENSELESS]");
    // A missing message still shows a box, with the key in brackets, so the user can report it and
    // the program goes on.
    EXPECT_EQ(messbox("_TENSELESS", Value::numeric(1)), kw::rt::answer::Ok);
    ASSERT_EQ(ui->shown().size(), 1u);
    EXPECT_EQ(ui->shown()[0].boxType, 16) << "stop icon, OK only";
    EXPECT_EQ(ui->shown()[0].title, "");
    EXPECT_EQ(missingMessageKeys().count("_TENSELESS"), 1u);
    // `get_messag` differs from `messbox` here: it returns an empty text with `found` false and
    // leaves it to the caller to keep what it has.
    const Message m = get_messag("_TENSELESS", Value::numeric(1));
    EXPECT_FALSE(m.found);
    EXPECT_EQ(m.text, "") << "captions keep their design text";
    EXPECT_EQ(m.boxType, 16);
}

// Missing keys are collected in a set, so repeated lookups add a key once although the box appears
// each time.
TEST_F(MessagesLookup, MissingKeyNamedInTheBoxAndNotedOnce)
{
    messbox("_MISSING01");
    messbox("_MISSING01");
    waitwin("_MISSING02");
    ASSERT_EQ(ui->shown().size(), 2u);
    EXPECT_EQ(ui->shown()[1].text, "[_MISSING01]");
    EXPECT_EQ(missingMessageKeys(), (std::set<std::string>{"_MISSING01", "_MISSING02"}));
    EXPECT_EQ(ui->waitWindowText(), "") << "a wait window of a missing key shows nothing";
    noteMissingMessage("_MISSING01");
    noteMissingMessage("_CAPTION01");
    // `_MISSING01` was already noted and `_CAPTION01` is new: two keys become three.
    EXPECT_EQ(missingMessageKeys().size(), 3u);
}

// The box type column holds an expression, not a number: '4 + 32 + 256' gives 292. Title and text
// are trimmed before they are shown or stored.
TEST_F(MessagesLookup, BoxTypesAndTimeOutsFromTheRow)
{
    useRows({
        row("_BOXSUM001", "", "", "", " Exit ", " Leave now? ", "4 + 32 + 256", false, 5),
        row("_BOXBLANK1", "", "", "", "Note", "Plain", ""),
        row("_BOXBAD001", "", "", "", "Note", "Plain", "'forty'"),
        row("_BOXSYNTX1", "", "", "", "Note", "Plain", "4 +"),
    });
    ui->expectBox(kw::rt::answer::No, "Leave now?");
    EXPECT_EQ(messbox("_BOXSUM001"), kw::rt::answer::No);
    EXPECT_EQ(ui->shown()[0].boxType, 292);
    EXPECT_EQ(ui->shown()[0].title, "Exit");
    // The row gives 5 seconds. The box receives milliseconds, while `gnmsgtimeout` below keeps the
    // seconds.
    EXPECT_EQ(ui->shown()[0].timeoutMs, 5000);
    EXPECT_EQ(global("gcmsgtitle"), "Exit");
    EXPECT_EQ(global("gcmsgtext"), "Leave now?");
    EXPECT_EQ(globals.get("gnmsgboxtype").number(), 292);
    EXPECT_EQ(globals.get("gnmsgtimeout").number(), 5);

    ui->expectBox(kw::rt::answer::Ok);
    messbox("_BOXBLANK1");
    // A blank box type is a valid entry and means 0; it is not evaluated as an expression, which
    // would be a syntax error.
    EXPECT_EQ(ui->shown()[1].boxType, 0) << "OK only, no icon";
    EXPECT_EQ(ui->shown()[1].timeoutMs, 0);

    // A bad box type raises its error in the lookup itself, before any box: a character result is
    // a type mismatch, an unfinished sum a syntax error.
    EXPECT_EQ(kw::test::errorOf([] { get_messag("_BOXBAD001"); }), kw::rt::err::DataTypeMismatch);
    EXPECT_EQ(kw::test::errorOf([] { get_messag("_BOXSYNTX1"); }), kw::rt::err::Syntax);
}

// A marked text is an expression that may be continued over lines with ';' and CR LF. Both are
// removed to join it into one line, which is then evaluated.
TEST_F(MessagesLookup, MarkedTextOverSeveralLines)
{
    useRows({row("_MACRO0001", "", "", "", "Record Keys", "'The last key is ' + ;\r\nALLTRIM(m.gcxxb36) + ;\r\n'.'",
                 "64", true),
             row("_MACRO0002", "", "", "", "Bad", "m.gcnotthere", "", true)});
    // The blanks around the key show that ALLTRIM in the text really ran, since the result has
    // none before the full stop.
    globals.setPrivate("gcxxb36", Value::character(" _00A1B "));
    const Message m = get_messag("_MACRO0001");
    EXPECT_EQ(m.text, "The last key is _00A1B.");
    EXPECT_EQ(m.boxType, 64);
    EXPECT_EQ(kw::test::errorOf([] { get_messag("_MACRO0002"); }), kw::rt::err::VariableNotFound);

    // Only CR LF pairs and ";" go before the text is evaluated.
    struct Case {
        const char* stored;
        const char* want;
    } cases[] = {
        {"'one\ntwo'", "one\ntwo"},     {"'one\rtwo'", "one\rtwo"},  {"'one\r\ntwo'", "onetwo"},
        {"'one\n\rtwo'", "one\n\rtwo"}, {"'a;b' + ;\r\n'c'", "abc"},
    };
    for (const Case& c : cases) {
        useRows({row("_MACRO0003", "", "", "", "T", c.stored, "", true)});
        EXPECT_EQ(get_messag("_MACRO0003").text, c.want) << c.stored;
    }
}

// Every lookup begins from cleared global values, so a failed one cannot leave the previous
// message's text, box type or time-out for code that reads them afterwards.
TEST_F(MessagesLookup, LookupClearsTheGlobalValues)
{
    useRows({row("_SOME00001", "", "", "", "T", "X", "48", false, 3)});
    messbox("_SOME00001");
    EXPECT_EQ(global("gcmsgtext"), "X");
    get_messag("_NOTTHERE1");
    EXPECT_EQ(global("gcmsgtitle"), "");
    EXPECT_EQ(global("gcmsgtext"), "");
    // The global box type is 0 after a failed lookup, although the returned message carries 16 for
    // the stop icon.
    EXPECT_EQ(globals.get("gnmsgboxtype").number(), 0);
    EXPECT_EQ(globals.get("gnmsgtimeout").number(), 0);
}

// The row's time-out selects how a wait window behaves: 0 shows it and carries on, -1 waits for a
// key, and a positive number waits that many seconds.
TEST_F(MessagesLookup, WaitWindowsAndStatusTexts)
{
    useRows({
        row("_WAIT00001", "", "", "", "Title only", ""),
        row("_WAIT00002", "", "", "", "T", "Copying", "", false, 0),
        row("_WAIT00003", "", "", "", "T", "Press a key", "", false, -1),
        row("_WAIT00004", "", "", "", "T", "Three seconds", "", false, 3),
        row("_WAIT00005", "S", "", "", "T", "One order", ""),
    });
    waitwin("_WAIT00001");
    // With an empty text the title is shown instead.
    EXPECT_EQ(ui->waitWindows().back().text, "Title only");
    waitwin("_WAIT00002", "before", "after");
    // The text before is given a leading blank as well as one after it, so the result starts with
    // a space.
    EXPECT_EQ(ui->waitWindows().back().text, " before Copying after");
    EXPECT_TRUE(ui->waitWindows().back().noWait);
    EXPECT_TRUE(ui->waitWindows().back().noClear);
    waitwin("_WAIT00003");
    EXPECT_FALSE(ui->waitWindows().back().noWait);
    // -1 reaches the Ui as 0 seconds with `noWait` false, which means waiting without a limit.
    EXPECT_EQ(ui->waitWindows().back().timeoutSeconds, 0);
    waitwin("_WAIT00004");
    EXPECT_FALSE(ui->waitWindows().back().noWait);
    EXPECT_EQ(ui->waitWindows().back().timeoutSeconds, 3);

    std::vector<std::string> splash;
    languageServices().splashStatus = [&](const std::string& t) { splash.push_back(t); };
    // Count 1 is needed because this key has just an S row. The empty text before adds no blank,
    // so the status starts directly with the message.
    setmess("_WAIT00005", Value::numeric(1), "", "C:\\DATA\\QEL");
    EXPECT_EQ(ui->status(), "One order C:\\DATA\\QEL");
    EXPECT_EQ(splash, std::vector<std::string>{"One order C:\\DATA\\QEL"});
    // From here the status bar is the one target, and the recorded splash texts must stay at one.
    languageServices().splashStatus = nullptr;
    setmess("_WAIT00002", Value(), "a", "");
    EXPECT_EQ(ui->status(), " a Copying");
    EXPECT_EQ(splash.size(), 1u) << "no splash, no mirror";
}

// The colours and font are handed to the Ui as one style, replaced as a whole by `xmsg_set`.
TEST_F(MessagesLookup, MessageKitStyle)
{
    xmsg_set();
    // ASSERT guards the dereferences below when no style has been set.
    ASSERT_TRUE(ui->messageStyle());
    EXPECT_EQ(ui->messageStyle()->fontName, "Tahoma");
    EXPECT_EQ(ui->messageStyle()->fontPointSize, 10);
    EXPECT_EQ(ui->messageStyle()->textColor, (kw::rt::Rgb{64, 64, 128}));
    EXPECT_EQ(ui->messageStyle()->backColor, (kw::rt::Rgb{150, 170, 200}));
}

} // namespace

namespace {

// Without a vendor service the lookup takes the vendor from the current row of the open vendor
// table. Three states are tried: no table, a row for QEL, and end of file, where no vendor applies
// and the general row is used.
TEST_F(MessagesLookup, VendorFromTheVendorTable)
{
    useRows({row("_VENDOR001", "", "QEL", "", "t", "for QEL"), row("_VENDOR001", "", "", "", "t", "for all")});
    languageServices().activeVendor = nullptr;
    EXPECT_EQ(get_messag("_VENDOR001").text, "for all") << "no vendor table open";
    const std::string path = dir.filePath("xxvendor.dbf").toStdString();
    {
        auto t = kw::rt::TableFile::create(path, {{"V_ID", 'C', 3, 0}});
        t->appendBlank();
        t->setValue(0, Value::character("QEL"));
        // The file is closed here before the work areas open it again by its path.
        t->close();
    }
    kw::rt::workAreas().open(1, path, "ven");
    // Moves to the QEL row explicitly, as the result depends on where the table stands.
    kw::rt::workAreas().find(1)->goTop();
    EXPECT_EQ(get_messag("_VENDOR001").text, "for QEL");
    kw::rt::workAreas().find(1)->goEof();
    EXPECT_EQ(get_messag("_VENDOR001").text, "for all") << "past the last vendor";
    kw::rt::workAreas().close(1);
}

} // namespace
