// The window's place as the program reads it back: its own last move until the system has caught up, and
// the place it was shown at against a stale report just after the show.
#include "platform/backend/MoveSettle.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(MoveSettle, BeforeAnyMoveTheSystemAnswers)
{
    MoveSettle place;
    EXPECT_EQ(place.Answer({280, 242}, 0), (TPoint{280, 242}));
    EXPECT_EQ(place.Answer({300, 10}, 5000), (TPoint{300, 10}));
}

// A drag under Wine: the window manager's late reports of places the window has left must not
// become the base of the next step, on either axis.
TEST(MoveSettle, ADragsStepsAddUpWhateverTheSystemStillReports)
{
    MoveSettle place;
    TPoint window = place.Answer({100, 100}, 0);
    const TPoint steps[] = {{37, 23}, {37, 23}, {-400, 5}, {37, -23}};
    const TPoint stale[] = {{100, 100}, {137, 100}, {137, 123}, {174, 146}};
    std::uint64_t now = 10;
    for (int i = 0; i < 4; ++i) {
        // The program sets the left, then the top, each time from the place it reads back.
        const TPoint left = place.Answer(stale[i], now);
        place.Moved({left.X + steps[i].X, left.Y}, now);
        const TPoint top = place.Answer(stale[i], now + 1);
        place.Moved({top.X, top.Y + steps[i].Y}, now + 1);
        window = {window.X + steps[i].X, window.Y + steps[i].Y};
        EXPECT_EQ(place.Answer(stale[i], now + 2), window) << "step " << i;
        now += 16;
    }
}

TEST(MoveSettle, OnceSettledTheSystemsWordCountsWhoeverMovedTheWindow)
{
    MoveSettle place;
    place.Moved({500, 400}, 1000);
    EXPECT_EQ(place.Answer({480, 390}, 1000 + MoveSettle::SettleMs - 1), (TPoint{500, 400}));
    // The window manager (or the user, through it) put the window elsewhere.
    EXPECT_EQ(place.Answer({20, 30}, 1000 + MoveSettle::SettleMs), (TPoint{20, 30}));
    // A later move counts from its own time.
    place.Moved({40, 50}, 9000);
    EXPECT_EQ(place.Answer({20, 30}, 9000 + 999), (TPoint{40, 50}));
}

// The SDL backend asks the system only when the rule has no answer of its own: asking is a round
// trip to the X server.
TEST(MoveSettle, UnsettledAnswersOnlyWhileAMoveMayBeUnderWay)
{
    MoveSettle place;
    EXPECT_EQ(place.Unsettled(0), std::nullopt);
    place.Moved({10, 20}, 100);
    EXPECT_EQ(place.Unsettled(100), (TPoint{10, 20}));
    EXPECT_EQ(place.Unsettled(100 + MoveSettle::SettleMs - 1), (TPoint{10, 20}));
    EXPECT_EQ(place.Unsettled(100 + MoveSettle::SettleMs), std::nullopt);
    EXPECT_EQ(place.Unsettled(100), std::nullopt) << "a settled move stays settled";
}

// What the shown-place rule answers to each report of the system, in order, after the window was
// shown at (280, 242) at time 1000 (or, with Forget, after the program placed the window itself
// before the report).
struct ShownPlaceCase {
    const char* Name;
    struct Report {
        TPoint Place;
        std::uint64_t AtMs;
        bool ForgetBefore;
        std::optional<TPoint> PutBack;
    };
    std::vector<Report> Reports;
};

// clang-format off
const ShownPlaceCase shownPlaceCases[] = {
    {"the shown place itself is never undone",
        {{{280, 242}, 1000, false, std::nullopt}, {{280, 242}, 1500, false, std::nullopt}}},
    {"a stale corner just after the show is undone",
        {{{0, 0}, 1010, false, TPoint{280, 242}}}},
    {"only once: the second stale report stands",
        {{{0, 0}, 1010, false, TPoint{280, 242}}, {{0, 0}, 1020, false, std::nullopt}}},
    {"the shown place reported first does not use up the rule",
        {{{280, 242}, 1005, false, std::nullopt}, {{0, 0}, 1010, false, TPoint{280, 242}}}},
    {"the last moment of the rule still undoes",
        {{{0, 0}, 1000 + KeepShownPlace::KeepMs - 1, false, TPoint{280, 242}}}},
    {"after the rule's time the system's word counts",
        {{{0, 0}, 1000 + KeepShownPlace::KeepMs, false, std::nullopt},
         {{10, 10}, 1000 + KeepShownPlace::KeepMs + 1, false, std::nullopt}}},
    {"a report after the time ends the rule for good",
        {{{280, 242}, 1000 + KeepShownPlace::KeepMs, false, std::nullopt},
         {{0, 0}, 1000 + KeepShownPlace::KeepMs + 1, false, std::nullopt}}},
    {"the program's own move ends the rule at once",
        {{{300, 250}, 1010, true, std::nullopt}, {{0, 0}, 1020, false, std::nullopt}}},
};
// clang-format on

TEST(KeepShownPlace, AStaleReportJustAfterTheShowIsPutBackOnce)
{
    for (const ShownPlaceCase& c : shownPlaceCases) {
        KeepShownPlace rule;
        rule.Shown({280, 242}, 1000);
        for (std::size_t i = 0; i < c.Reports.size(); ++i) {
            const auto& report = c.Reports[i];
            if (report.ForgetBefore)
                rule.Forget();
            EXPECT_EQ(rule.Reported(report.Place, report.AtMs), report.PutBack) << c.Name << ", report " << i;
        }
    }
}

TEST(KeepShownPlace, BeforeAnyShowNothingIsPutBack)
{
    KeepShownPlace rule;
    EXPECT_EQ(rule.Reported({0, 0}, 5), std::nullopt);
}

TEST(KeepShownPlace, AShowAgainStartsTheRuleAgain)
{
    KeepShownPlace rule;
    rule.Shown({280, 242}, 1000);
    EXPECT_EQ(rule.Reported({0, 0}, 1010), (TPoint{280, 242}));
    rule.Shown({100, 50}, 9000);
    EXPECT_EQ(rule.Reported({0, 0}, 9010), (TPoint{100, 50}));
}
