/*
 * Checks how preferences are kept on disk: values and escapes surviving a reopen, files written by
 * hand, damaged files, a place that cannot be written, and where the default file lies. The
 * fixture gives each of its tests a private folder, and a test either saves through one
 * Preferences object or writes raw bytes, then opens another object on the same path to see what
 * really reached the disk. Complaints are counted as "log" events in the engine's trace. The last
 * test uses no folder and works through environment variables instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/Preferences.h"
#include "tests/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing_support::EngineTest {
  protected:
    PreferencesTest() {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("halves-prefs-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so anything left under this name is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "prefs";
    }
    // The test for an unwritable folder takes the write permission away; without it back, the
    // files inside could not be deleted.
    ~PreferencesTest() override {
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a Preferences object opens it. Binary mode keeps them exact.
    void Write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder, file;
};

TEST_F(PreferencesTest, ValuesPersistAcrossRunsWithEscapes) {
    {
        // The inner scope ends this object before the second one opens the file, so what that one
        // returns came from disk.
        engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("music", 1), 1);
        EXPECT_EQ(prefs.GetString("lang", "en"), "en");
        prefs.SetInt("music", 0);
        prefs.SetString("lang", "fr");
        // A quote, a backslash and a line break: characters that would break a quoted value on one
        // line if stored as they are.
        prefs.SetString("odd", "say \"hi\"\\\nbye");
        prefs.SetInt("negative", -42);
    }
    engine::Preferences again(file);
    EXPECT_EQ(again.GetInt("music", 1), 0);
    EXPECT_EQ(again.GetString("lang", "en"), "fr");
    EXPECT_EQ(again.GetString("odd"), "say \"hi\"\\\nbye");
    EXPECT_EQ(again.GetInt("negative"), -42);
    // Reading a key as the other kind gives the default.
    EXPECT_EQ(again.GetInt("lang", 7), 7);
    EXPECT_EQ(again.GetString("music", "x"), "x");
    EXPECT_NE(Read(file).find("music = 0\n"), std::string::npos);
    EXPECT_NE(Read(file).find("lang = \"fr\"\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "prefs.tmp"));
}

TEST_F(PreferencesTest, HandWrittenFileWithCommentsIsRead) {
    // Covers spaces around and before a key, none around "=", a comment after a value, a plus sign
    // and a Windows line end. None of these counts as damage, so nothing is logged or set aside.
    Write("# settings\n  music = 0  \nlang=\"fr\" # French\n\nsound = +1\r\n");
    engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    EXPECT_EQ(prefs.GetString("lang"), "fr");
    EXPECT_EQ(prefs.GetInt("sound", 5), 1);
    EXPECT_TRUE(Events("log").empty());
    EXPECT_FALSE(fs::exists(folder / "prefs.corrupt"));
}

TEST_F(PreferencesTest, DamagedFilesKeepWhatCanBeReadLogOnceAndAreKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
        int music;  // what "music" reads afterwards (default 1)
    };
    // A bad line costs only itself: "music = 0" still reads 0 beside garbage. An oversized file is
    // dropped whole, so its good first line gives the default 1. The explicit length 14 (10
    // characters of text and 4 bytes) is needed because the string holds a zero byte.
    const Case cases[] = {
        {"garbage", "%%%% not a preference file ))))\nmusic = 0\n", 0},
        {"binary bytes", std::string("music = 0\n\x00\xff\xfe\x01", 14), 0},
        {"truncated text", "music = 0\nlang = \"fr", 0},
        {"text where an integer belongs", "music = off\n", 1},
        {"integer out of range", "music = 99999999999999999999\n", 1},
        {"unknown escape", "lang = \"a\\q\"\nmusic = 0\n", 0},
        {"over 64 KiB", "music = 0\n# " + std::string(70 * 1024, 'x') + "\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trace and the kept copy are cleared so that each case proves its own single log line
        // and its own copy.
        engine.trace.Clear();
        fs::remove(folder / "prefs.corrupt");
        Write(c.bytes);
        engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("music", 1), c.music);
        // A string cut short or with an unknown escape gives the default, not the part that was
        // readable.
        EXPECT_EQ(prefs.GetString("lang", "en"), "en");
        EXPECT_EQ(Events("log").size(), 1u);
        EXPECT_EQ(Read(folder / "prefs.corrupt"), c.bytes);
        // The game goes on and the next change writes a clean file.
        prefs.SetInt("sound", 0);
        engine::Preferences reread(file);
        EXPECT_EQ(reread.GetInt("sound", 1), 0);
    }
}

TEST_F(PreferencesTest, AnUnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // Permission bits do not stop root, so removing write access would prove nothing there.
    if (::geteuid() == 0) {
        // root writes anywhere: make the place a file's child instead.
        Write("");
        // The parent of this path is now a regular file, under which nothing can be created.
        file = file / "prefs";
    } else {
        ::chmod(folder.c_str(), 0555);
    }
    engine::Preferences prefs(file);
    prefs.SetInt("music", 0);
    prefs.SetInt("sound", 0);
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    EXPECT_EQ(prefs.GetInt("sound", 1), 0);
    // Two changes, each of which fails to save, but one message.
    EXPECT_EQ(Events("log").size(), 1u);
}

TEST_F(PreferencesTest, ReplaceIsAtomicALeftoverTemporaryNeverMatters) {
    {
        engine::Preferences prefs(file);
        prefs.SetInt("music", 0);
    }
    // A crash half way through writing leaves a torn temporary beside a whole file.
    std::ofstream(folder / "prefs.tmp") << "music = 1\nlang = \"f";
    engine::Preferences prefs(file);
    // The leftover says 1 and the real file 0, so reading 0 shows that the temporary was not taken
    // up. The next save must then clear it away.
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    prefs.SetString("lang", "fr");
    EXPECT_FALSE(fs::exists(folder / "prefs.tmp"));
    EXPECT_EQ(engine::Preferences(file).GetString("lang"), "fr");
}

TEST(PreferencesPlace, DefaultFileFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(engine::Preferences::DefaultFile(), fs::path("/tmp/xdg/halves/prefs"));
    ::unsetenv("XDG_CONFIG_HOME");
    // HOME is read from the environment here, so it has to be set for this test.
    EXPECT_EQ(engine::Preferences::DefaultFile(),
              fs::path(std::getenv("HOME")) / ".config/halves/prefs");
    // If the variable was unset before, the unsetenv above has already left it that way.
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

}  // namespace
