/*
 * Tests what the preference and credential stores leave on disk. A store is opened over a
 * temporary directory, changed and let go, and a new one over the same directory shows what
 * survived, also after damaged files and a killed process. Error callbacks collect messages in the
 * fixture, so a test can ask for silence or for a report. The last test derives profile
 * directories from environment variables.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/ProfilePaths.h"

using namespace engine;
using namespace enginetest;

namespace {

struct PrefsFixture : testing::Test {
    // Each call reads the directory anew, which stands for a restart of the program. The callback
    // captures this, so a store must not outlive the fixture.
    PreferenceStore Open() {
        return PreferenceStore(dir.Path(), [this](const std::string& line) { errors.push_back(line); });
    }
    TempDir dir;
    std::vector<std::string> errors;
};

TEST_F(PrefsFixture, ValuesSurviveARestart) {
    {
        PreferenceStore prefs = Open();
        prefs.SetInt("mobile.settings.sensitivity", 7);
        prefs.SetFloat("volume", 0.3f);
        prefs.SetString("AccountEmail", "a@b.c");
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.Save());
    }
    PreferenceStore again = Open();
    EXPECT_EQ(again.GetInt("mobile.settings.sensitivity"), 7);
    // Compared exactly: the saved form has to carry enough digits to give back the same float.
    EXPECT_EQ(again.GetFloat("volume"), 0.3f);
    EXPECT_EQ(again.GetString("AccountEmail"), "a@b.c");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(errors.empty());
    // A key of another kind reads as the fallback, as a missing one does.
    EXPECT_EQ(again.GetInt("volume", -1), -1);
    EXPECT_EQ(again.GetString("missing", "none"), "none");
    again.SetInt("volume", 3);
    EXPECT_EQ(again.GetFloat("volume", -1.f), -1.f);
    EXPECT_EQ(again.GetInt("volume"), 3);
}

TEST_F(PrefsFixture, UnsavedChangesAreSavedWhenTheStoreGoes) {
    // The temporary store dies at the end of the statement, and that is when the value is saved.
    Open().SetInt("k", 1);
    EXPECT_EQ(Open().GetInt("k"), 1);
}

TEST_F(PrefsFixture, ADamagedFileIsReportedAndSetAsideNotLost) {
    // In order: cut off in the middle, a value of the wrong type, an unknown section, one key
    // under two kinds, and a number beyond 32 bits. One bad entry makes the whole file count as
    // damaged.
    for (const char* bad : {R"({"ints": {"a": 1)", R"({"ints": {"a": "one"}})", R"({"colours": {}})",
                            R"({"ints": {"a": 1}, "floats": {"a": 2}})", R"({"ints": {"a": 99999999999}})"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        dir.Write("prefs.json", bad);
        PreferenceStore prefs = Open();
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is damaged"), std::string::npos);
    }
    EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), R"({"ints": {"a": 1)");
    EXPECT_EQ(dir.Read("prefs.json.corrupt-5"), R"({"ints": {"a": 99999999999}})");
}

TEST_F(PrefsFixture, ALeftoverHalfWrittenSaveDoesNotHurt) {
    {
        PreferenceStore prefs = Open();
        prefs.SetInt("level", 4);
        prefs.Save();
    }
    dir.Write("prefs.json.tmp", R"({"ints": {"lev)");  // what a crash in the middle of a save leaves
    PreferenceStore prefs = Open();
    EXPECT_EQ(prefs.GetInt("level"), 4);
    prefs.SetInt("level", 5);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Open().GetInt("level"), 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsFixture, KillingTheProcessDuringSavesLeavesOldOrNewNeverAMix) {
    std::string big(std::size_t{64} * 1024, 'x');
    for (int round = 0; round < 8; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop, so it cannot run on into the test code; the kill ends
        // it.
        if (child == 0) {
            PreferenceStore prefs(dir.Path(), nullptr);
            for (int i = 0;; ++i) {
                prefs.SetInt("counter", i);
                // The counter goes into both values: with counter 12 the copy has to begin with
                // 12, so a mix of two saves would not match.
                prefs.SetString("copy", std::to_string(i) + big);
                prefs.Save();
            }
        }
        usleep(2000 + round * 1500);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes while the store is opened.
        waitpid(child, &status, 0);
        errors.clear();
        PreferenceStore prefs = Open();
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The first kill may come before a save is finished; then there is no key and nothing to
        // compare.
        if (prefs.HasKey("counter")) {
            EXPECT_EQ(prefs.GetString("copy"), std::to_string(prefs.GetInt("counter")) + big);
        }
    }
}

TEST_F(PrefsFixture, CredentialsAreOwnerOnlyAndNeverShown) {
    {
        CredentialStore store(dir.Path(), [this](const std::string& l) { errors.push_back(l); });
        EXPECT_TRUE(store.Set("password", "hunter2-secret"));
    }
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() / "credentials").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        CredentialStore store(dir.Path(), [this](const std::string& l) { errors.push_back(l); });
        EXPECT_EQ(store.Get("password").value_or(""), "hunter2-secret");
        EXPECT_TRUE(store.Delete("password"));
        EXPECT_FALSE(store.Get("password"));
    }
    EXPECT_FALSE(CredentialStore(dir.Path(), nullptr).Get("password"));

    // A list where a string belongs makes the entry unusable while the secret is still in the
    // file, so a message that quoted the content would be caught below.
    dir.Write("credentials", R"({"password": ["hunter2-secret"]})");
    chmod((dir.Path() / "credentials").c_str(), 0644);
    CredentialStore damaged(dir.Path(), [this](const std::string& l) { errors.push_back(l); });
    EXPECT_FALSE(damaged.Get("password"));
    // Without a message the loop would pass with nothing checked.
    ASSERT_FALSE(errors.empty());
    for (const auto& e : errors) {
        EXPECT_EQ(e.find("hunter2"), std::string::npos) << e;
    }
}

TEST(ProfilePaths, FollowXdgThenHomeAndRefuseOddNames) {
    std::string error;
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(ProfileDirectory("default", error).value(), "/xdg/fireteam/default");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(ProfileDirectory("p2", error).value(), "/home/p/.local/share/fireteam/p2");
    for (const char* bad : {"", "..", "a/b", "../x", "with space"}) {
        EXPECT_FALSE(ProfileDirectory(bad, error)) << bad;
    }
}

}  // namespace
