// The window's description as JSON: the form the page reads, and texts escaped as JSON wants them.
#include "platform/backend/Accessible.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Quoted(std::string_view text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

TEST(DescriptionJson, TextsAreEscapedWhereJsonNeedsIt)
{
    // clang-format off
    const struct { const char* text; const char* json; } cases[] = {
        {"", R"("")"},
        {"Pokaż planszę", R"("Pokaż planszę")"},                       // UTF-8 as it is
        {"Twoje \u201epelzuny\u201d", "\"Twoje \u201epelzuny\u201d\""},
        {"czyli \"Zacznijmy od nowa\"", R"("czyli \"Zacznijmy od nowa\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"line\nnext", R"("line\nnext")"},
        {"tab\there", R"("tab\u0009here")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},                     // DEL needs no escape
        {"'/<", R"("'/<")"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Quoted(c.text), c.json);
    }
    // A NUL inside the text is a control character like the others, not its end.
    EXPECT_EQ(Quoted(std::string_view("a\0b", 3)), R"("a\u0000b")");
}

TEST(DescriptionJson, TheWholeObjectInThePagesForm)
{
    const WindowDescription d{{{AccessibleRole::Grid, "Plansza", "hint", Bounds(71, 98, 578, 354), true},
                                  {AccessibleRole::Button, "Zamknij", "", Bounds(673, 5, 17, 17), false},
                                  {AccessibleRole::Text, "Pokolenie: 2", "", Bounds(324, 431, 72, 13), true},
                                  {AccessibleRole::TitleBar, "Pelzuny", "", Bounds(8, 3, 577, 17), true}},
        {Bounds(89, 116, 42, 28), 3, 2, "#. .#.", TRect{1, 0, 3, 2}}, "s", "Pokolenie: 2", "", "a\nb"};
    const std::string board = R"("board":{"rect":[89,116,42,28],"columns":3,"rows":2,"cells":"#. .#.",)"
                              R"("placeable":[1,0,2,1]},"status":"s","generation":"Pokolenie: 2","alert":"",)"
                              R"("card":"a\nb"})";
    EXPECT_EQ(DescriptionJson(d, true),
        R"({"items":[{"role":"grid","name":"Plansza","description":"hint","rect":[71,98,578,354],"shown":true},)"
        R"({"role":"button","name":"Zamknij","description":"","rect":[673,5,17,17],"shown":false},)"
        R"({"role":"text","name":"Pokolenie: 2","description":"","rect":[324,431,72,13],"shown":true},)"
        R"({"role":"titlebar","name":"Pelzuny","description":"","rect":[8,3,577,17],"shown":true}],)"
            + board);
    // While the window itself is not on screen (minimised, not shown yet), no part of it is.
    const std::string hidden = DescriptionJson(d, false);
    EXPECT_EQ(hidden.find("\"shown\":true"), std::string::npos);
    EXPECT_EQ(hidden.substr(hidden.find("\"board\"")), board);
}

}  // namespace
