// The service's building blocks that need no database.
#include <gtest/gtest.h>

#include "backend/api/Types.h"
#include "backend/client/Signal.h"
#include "backend/core/Catalogue.h"
#include "backend/core/Clock.h"
#include "backend/core/NameRules.h"
#include "backend/core/PasswordHasher.h"
#include "backend/core/Queries.h"
#include "backend/core/Random.h"
#include "backend/core/RateLimiter.h"
#include "backend/core/SocialToken.h"

namespace backend {
namespace {

// The check returns an error, or nothing when the name is fine. The cases fix the length limits
// from both sides: 3 characters pass and 2 do not, 24 pass and 25 do not. The last name has three
// letters but is not ASCII.
TEST(NameRules, DisplayNames) {
    struct Case {
        const char* name;
        bool ok;
    };
    // Naming Case in the first element gives the list its type; the others can then be plain
    // braces.
    for (const Case c : {Case{"Ace", true},
                         {"Player_12-3.x", true},
                         {"abcdefghijklmnopqrstuvwx", true},
                         {"ab", false},
                         {"abcdefghijklmnopqrstuvwxy", false},
                         {"has space", false},
                         {"semi;colon", false},
                         {"per%cent", false},
                         {"pipe|name", false},
                         {"<color>", false},
                         {"quote'd", false},
                         {"\xc3\xa9t\xc3\xa9", false}}) {
        EXPECT_EQ(!CheckDisplayName(c.name).has_value(), c.ok) << c.name;
    }
    EXPECT_EQ(FoldName("GhOsT_1"), "ghost_1");
}

// These checks return an error or nothing, so EXPECT_FALSE means accepted and EXPECT_TRUE means
// refused.
TEST(NameRules, TextsEmailsAndKeys) {
    EXPECT_FALSE(CheckEmail("a.b+c@example.co.uk"));
    // In turn: empty, a domain without a dot, nothing before the at sign, two at signs, a space, a
    // domain ending in a dot, and a quote.
    for (const char* bad : {"", "a@b", "@example.com", "a@@example.com", "a b@example.com", "a@example.", "a\"@x.io"}) {
        EXPECT_TRUE(CheckEmail(bad)) << bad;
    }
    EXPECT_FALSE(CheckDataKey("Win/Lose"));
    EXPECT_TRUE(CheckDataKey("bad key"));
    // The letter itself is allowed, so it is the length of 65 that gets this key refused.
    EXPECT_TRUE(CheckDataKey(std::string(65, 'k')));
    EXPECT_FALSE(CheckGroupName("Clan \"Q\" ' --"));
    EXPECT_TRUE(CheckGroupName(" padded"));
    EXPECT_FALSE(CheckCountry("DE"));
    EXPECT_TRUE(CheckCountry("de"));
    EXPECT_FALSE(CheckId("id", "0123abcd"));
    EXPECT_TRUE(CheckId("id", "0123ABCD"));
}

TEST(NameRules, Utf8) {
    // Plain ASCII, then sequences of two, three and four bytes.
    EXPECT_TRUE(IsValidUtf8("plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
    // In turn: a byte that UTF-8 never uses, a two-byte and a three-byte sequence cut short, an
    // overlong form of "/", a surrogate (U+D800), and U+110000, one past the last code point.
    for (const std::string& bad :
         {std::string("\xff"), std::string("\xc3"), std::string("\xe2\x82"), std::string("\xc0\xaf"),
          std::string("\xed\xa0\x80"), std::string("\xf4\x90\x80\x80")}) {
        EXPECT_FALSE(IsValidUtf8(bad));
    }
}

TEST(RateLimiter, CountsPerKeyInWindows) {
    ManualClock clock;
    // Three attempts per key in a window of 60 seconds, with room for two keys.
    RateLimiter limiter(clock, 3, 60, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("a"));
    }
    EXPECT_FALSE(limiter.Allow("a"));
    // The virtual clock has not moved since the first attempt, so the whole window is still to
    // come.
    EXPECT_EQ(limiter.RetryAfter("a"), 60);
    EXPECT_TRUE(limiter.Allow("b"));
    // Full of live keys: a new one is refused until a window ends.
    EXPECT_FALSE(limiter.Allow("c"));
    // Exactly 60 seconds is enough to end the windows of both "a" and "b", which makes room for
    // "c" and gives "a" a new count.
    clock.Advance(60);
    EXPECT_TRUE(limiter.Allow("c"));
    EXPECT_TRUE(limiter.Allow("a"));

    // Taking back one attempt, and forgetting them all.
    RateLimiter once(clock, 1, 60);
    EXPECT_TRUE(once.Allow("a"));
    once.Refund("a");
    EXPECT_TRUE(once.Allow("a"));
    EXPECT_FALSE(once.Allow("a"));
    once.Forget("a");
    EXPECT_TRUE(once.Allow("a"));

    // One that another limiter backs up lets new keys through uncounted when full.
    RateLimiter lenient(clock, 1, 60, 1, RateLimiter::WhenFull::Admit);
    // "a" takes the only place and is held to its limit of one. "b" finds no place, so its second
    // attempt passes as well.
    EXPECT_TRUE(lenient.Allow("a"));
    EXPECT_FALSE(lenient.Allow("a"));
    EXPECT_TRUE(lenient.Allow("b"));
    EXPECT_TRUE(lenient.Allow("b"));
}

TEST(PasswordHasher, HashesAreSaltedAndVerify) {
    const PasswordHasher hasher(PasswordCost::Minimum());
    const std::string first = hasher.Hash("correct horse");
    const std::string second = hasher.Hash("correct horse");
    // The same password gives two different hashes, so a stored hash can only be checked with
    // Verify, not by hashing again and comparing.
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(first.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(first.find("correct horse"), std::string::npos);
    EXPECT_TRUE(hasher.Verify(first, "correct horse"));
    EXPECT_FALSE(hasher.Verify(first, "correct horsE"));
    // An empty or malformed stored hash is a failed match, not an exception.
    EXPECT_FALSE(hasher.Verify("", "x"));
    EXPECT_FALSE(hasher.Verify("$argon2id$garbage", "x"));
    EXPECT_THROW(PasswordCost::Named("cheap"), std::invalid_argument);
}

TEST(SocialToken, SignedTokensAreCheckedWhole) {
    const SignedTokenVerifier verifier("sixteen-byte-key!");
    const std::string token = SignedTokenVerifier::Issue("sixteen-byte-key!", "user-1", 1000);
    const auto ok = verifier.Verify(token, 999);
    ASSERT_TRUE(ok.Ok());
    EXPECT_EQ(ok.Value().subject, "user-1");
    // The expiry is exclusive: a token issued to 1000 is good at 999 and refused at 1000.
    EXPECT_FALSE(verifier.Verify(token, 1000).Ok());
    std::string tampered = token;
    // Picks a letter sure to differ from the one there: "A" becomes "B", and anything else becomes
    // "A".
    tampered[2] = tampered[2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(verifier.Verify(tampered, 999).Ok());
    EXPECT_FALSE(verifier.Verify(token.substr(0, token.find('.')), 999).Ok());
    EXPECT_FALSE(verifier.Verify(std::string(5000, 'a') + "." + "b", 999).Ok());
    EXPECT_THROW(SignedTokenVerifier("short"), std::invalid_argument);
}

TEST(Catalogue, RefusesWhatCannotBeSold) {
    const Catalogue c = Catalogue::FromJsonText(
        R"({"items":[{"productId":"A","title":"A","icon":"a","creditPrice":5,"goldPrice":1,"consumable":true}]})");
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(c.Find("A"), nullptr);
    EXPECT_TRUE(c.Find("A")->consumable);
    EXPECT_EQ(c.Find("B"), nullptr);
    // The JSON above names no currencies, so these are the defaults.
    EXPECT_EQ(c.Listing().currencies, (std::vector<std::string>{"CO", "GO"}));
    // In turn: a product listed twice, a negative price, a space in an id, an unknown currency, a
    // number as id, and text that is not JSON. All must surface as the same exception type.
    for (const char* bad :
         {R"({"items":[{"productId":"A"},{"productId":"A"}]})", R"({"items":[{"productId":"A","creditPrice":-1}]})",
          R"({"items":[{"productId":"bad id"}]})", R"({"currencies":["XX"]})", R"({"items":[{"productId":5}]})",
          "not json"}) {
        EXPECT_THROW(Catalogue::FromJsonText(bad), std::runtime_error) << bad;
    }
}

TEST(Time, CivilDatesAndIsoTexts) {
    struct Case {
        Timestamp t;
        CivilDate date;
        const char* iso;
    };
    // 1700000000 is 19675 whole days and 80000 seconds, which is 22:13:20. 2000 is a leap year
    // although it ends a century. For -1 the day has to be rounded down: plain integer division by
    // 86400 gives day 0, which is 1970-01-01 instead of the day before.
    for (const Case c : {Case{0, {1970, 1, 1}, "1970-01-01T00:00:00Z"},
                         {951782400, {2000, 2, 29}, "2000-02-29T00:00:00Z"},
                         {1700000000, {2023, 11, 14}, "2023-11-14T22:13:20Z"},
                         {-1, {1969, 12, 31}, "1969-12-31T23:59:59Z"}}) {
        const CivilDate d = ToCivilDate(c.t);
        EXPECT_EQ(d.year, c.date.year);
        EXPECT_EQ(d.month, c.date.month);
        EXPECT_EQ(d.day, c.date.day);
        EXPECT_EQ(IsoTime(c.t), c.iso);
    }
}

TEST(Random, SeededStreamsRepeat) {
    SeededRandom a(7), b(7), c(8);
    const std::string first = a.Hex(16);
    EXPECT_EQ(first, b.Hex(16));
    EXPECT_NE(first, c.Hex(16));
    // Each call moves the stream on, so the same generator does not repeat itself.
    EXPECT_NE(first, a.Hex(16));
    for (int i = 0; i < 100; ++i) {
        // The bound is exclusive: 0 to 6 can come out.
        EXPECT_LT(a.Below(7), 7u);
    }
}

TEST(Signal, RemovalDuringARaiseIsSafe) {
    client::Signal<int> signal;
    std::vector<std::string> calls;
    int second = 0;
    // During the first raise this removes the second handler before its turn, and the "late" one
    // it adds has to wait for the next raise. The second raise calls that one and adds another,
    // which is not called either, so "late 2" appears once. Removing the same id again has no
    // effect.
    signal.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.Remove(second);
        signal.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    // The first handler captured this variable by reference, so it sees the id assigned here.
    second = signal.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    signal.Raise(1);
    signal.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

}  // namespace
}  // namespace backend
