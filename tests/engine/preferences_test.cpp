/*
 * Runs engine::Preferences against a real file system: what it reads, what it writes, and what it
 * logs and keeps in memory when either fails. The fixture gives each test that uses it a fresh
 * folder. Tests plant bytes, links, pipes or permissions there, change values through one store
 * and open a second one to see what reached the disk. Log lines are counted from the engine's
 * trace, which looped cases clear first. Some tests fork, to give up root or to write from two
 * processes. Children end with _exit, which skips the fixture's clean-up, and report through their
 * exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <variant>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/run/Preferences.h"
#include "tests/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing_support::EngineTest {
  protected:
    PreferencesTest() {
        // The process number and the test's name keep runs side by side out of each other's
        // folders.
        folder = fs::temp_directory_path() /
                 ("halves-prefs-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are used again in time, so a run that was cut short may have left a
        // folder of this name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "prefs";
    }
    // Tests may leave the folder read-only, which would keep a user other than root from emptying
    // it. The mode is therefore put back first, as an exception thrown out of a destructor ends
    // the program.
    ~PreferencesTest() override {
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
    }
    // The stream lives only for this statement, so the bytes are flushed and the file closed
    // before a store opens it. Whatever was there is replaced.
    void Write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    // A file that cannot be opened reads as an empty string.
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
        // This store is gone at the end of the block, so the values below can come only from the
        // file.
        engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("music", 1), 1);
        EXPECT_EQ(prefs.GetString("lang", "en"), "en");
        prefs.SetInt("music", 0);
        prefs.SetString("lang", "fr");
        // Holds a quote, a backslash and a newline, which would each break a quoted value on one
        // line if written as they are.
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
    // Pins the text form as well: one key a line, spaces round the sign, quotes for text only.
    EXPECT_NE(Read(file).find("music = 0\n"), std::string::npos);
    EXPECT_NE(Read(file).find("lang = \"fr\"\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "prefs.tmp"));
}

TEST_F(PreferencesTest, HandWrittenFileWithCommentsIsRead) {
    // Covers what a person may type: leading and trailing spaces, none round the sign, a comment
    // after a value, a blank line, a plus sign and a Windows line end.
    Write("# settings\n  music = 0  \nlang=\"fr\" # French\n\nsound = +1\r\n");
    engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    EXPECT_EQ(prefs.GetString("lang"), "fr");
    EXPECT_EQ(prefs.GetInt("sound", 5), 1);
    // No log line and no copy set aside: such a file counts as whole, not as damaged.
    EXPECT_TRUE(Events("log").empty());
    EXPECT_FALSE(fs::exists(folder / "prefs.corrupt"));
}

TEST_F(PreferencesTest, DamagedFilesKeepWhatCanBeReadLogOnceAndAreKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
        int music;  // what "music" reads afterwards (default 1)
    };
    // Two strings are given their length, since a plain literal would end at the NUL inside. The
    // first counts 10 bytes of text and 4 more. The second stops at 22, just before the last
    // newline, so its music line has to be read without one.
    const Case cases[] = {
        {"garbage", "%%%% not a preference file ))))\nmusic = 0\n", 0},
        {"binary bytes", std::string("music = 0\n\x00\xff\xfe\x01", 14), 0},
        {"truncated text", "music = 0\nlang = \"fr", 0},
        {"text where an integer belongs", "music = off\n", 1},
        {"integer out of range", "music = 99999999999999999999\n", 1},
        {"unknown escape", "lang = \"a\\q\"\nmusic = 0\n", 0},
        {"over 64 KiB", "music = 0\n# " + std::string(70 * 1024, 'x') + "\n", 0},
        {"NUL inside a quoted value", std::string("lang = \"f\0r\"\nmusic = 0\n", 22), 0},
        {"two signs", "music = +-5\n", 1},
        {"a plus alone", "music = +\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the copy set aside are cleared for each case, so neither can be left over
        // from the one before.
        engine.trace.Clear();
        fs::remove(folder / "prefs.corrupt");
        Write(c.bytes);
        engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("music", 1), c.music);
        // No case holds a usable lang: a text that is cut off, has an unknown escape or holds a
        // NUL is dropped whole rather than read in part.
        EXPECT_EQ(prefs.GetString("lang", "en"), "en");
        EXPECT_EQ(Events("log").size(), 1u);
        // The copy has to match byte for byte, so that a player can still rescue what the store
        // could not read.
        EXPECT_EQ(Read(folder / "prefs.corrupt"), c.bytes);
        // The game goes on and the next change writes a clean file that keeps what was read.
        prefs.SetInt("sound", 0);
        engine::Preferences reread(file);
        EXPECT_EQ(reread.GetInt("sound", 1), 0);
        EXPECT_EQ(reread.GetInt("music", 1), c.music);
        // The count has not moved since the first opening, so the rewritten file was read back
        // without complaint.
        EXPECT_EQ(Events("log").size(), 1u);
    }
}

TEST_F(PreferencesTest, AnUnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // Permissions do not stop root, so another obstacle is needed when the tests run as root.
    if (::geteuid() == 0) {
        // root writes anywhere: make the place a file's child instead.
        Write("");
        // A path that goes through a plain file cannot be opened by anyone, root included.
        file = file / "prefs";
    } else {
        ::chmod(folder.c_str(), 0555);
    }
    engine::Preferences prefs(file);
    prefs.SetInt("music", 0);
    prefs.SetInt("sound", 0);
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    EXPECT_EQ(prefs.GetInt("sound", 1), 0);
    // Two changes fail to reach the disk, but only the first is worth a line.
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
    // The whole file says 0 and the torn one 1, so this shows which of them was read.
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    prefs.SetString("lang", "fr");
    // The leftover is gone once the store has been opened and has written.
    EXPECT_FALSE(fs::exists(folder / "prefs.tmp"));
    EXPECT_EQ(engine::Preferences(file).GetString("lang"), "fr");
}

// A file that exists but cannot be read belongs to the player: it is never replaced.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverOverwritten) {
    const std::string mine = "lang = \"fr\"\nmusic = 0\nsound = 0\n";
    // Runs the game's side; returns what went wrong, empty when nothing did.
    auto play = [&](std::vector<std::string>& logs) {
        // Gathers faults as text instead of using EXPECT, because this also runs in a forked
        // child, where a recorded failure would stay in the child.
        std::string wrong;
        engine::Preferences prefs(file);
        if (prefs.GetString("lang", "en") != "en") wrong += "lang was read; ";
        if (prefs.GetInt("music", 1) != 1) wrong += "music was read; ";
        // One key is new and the other is already in the unreadable file. Neither may cause a
        // write over it.
        prefs.SetInt("cameraShake", 1);
        prefs.SetInt("sound", 1);
        if (prefs.GetInt("cameraShake", 0) != 1) wrong += "the change was lost; ";
        // Takes all trace lines, not just one kind, so anything else the engine notes would upset
        // the count of one.
        for (const auto& line : engine.trace.lines())
            logs.push_back(line);
        return wrong;
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<std::string()> kept;  // what is in the file's place afterwards
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(file / "inside"); },
         [&] { return fs::is_directory(file / "inside") ? "folder" : "gone"; }},
        {"a pipe", [&] { ::mkfifo(file.c_str(), 0644); },
         [&] { return fs::is_fifo(file) ? "pipe" : "gone"; }},
    };
    const char* expected[] = {"folder", "pipe"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The place is emptied before each case. For the pipe, an ordinary open for reading would
        // wait for a writer that does not come, so a store that tried it would hang the test.
        engine.trace.Clear();
        fs::remove_all(file);
        cases[i].make();
        std::vector<std::string> logs;
        EXPECT_EQ(play(logs), "");
        EXPECT_EQ(cases[i].kept(), expected[i]);
        ASSERT_EQ(logs.size(), 1u) << testing::PrintToString(logs);
        EXPECT_NE(logs[0].find("cannot read"), std::string::npos) << logs[0];
    }

    // No permission to read, as a player who is not root.
    engine.trace.Clear();
    fs::remove_all(file);
    // Mode 0 below shuts out everyone but root, while the folder is opened to all. Any user could
    // put a new file in place of this one, so only the store's own restraint keeps it.
    Write(mine);
    ::chmod(file.c_str(), 0);
    ::chmod(folder.c_str(), 0777);
    if (::geteuid() != 0) {
        std::vector<std::string> logs;
        EXPECT_EQ(play(logs), "");
        EXPECT_EQ(logs.size(), 1u) << testing::PrintToString(logs);
    } else {
        // As root the read would succeed, so the store is used in a child that gives up root and
        // the parent keeps its rights.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The group has to go first, since a process that has given up root may no longer change
        // its group. Exit status 3 means that giving up root failed.
        if (child == 0) {
            // Nobody: a user who can neither read the file nor has any say over it.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            // The trace was cleared before the fork, so the child counts only the lines it makes
            // itself.
            std::vector<std::string> logs;
            const std::string wrong = play(logs);
            ::_exit(!wrong.empty() ? 1 : logs.size() != 1 ? 2 : 0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        // A child ended by a signal has no exit status, so that is ruled out before the status is
        // read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read or lost, 2: not one log line";
    }
    ::chmod(file.c_str(), 0644);
    // Compared only after the mode is restored, or a user other than root could not read the file
    // here.
    EXPECT_EQ(Read(file), mine);
}

TEST_F(PreferencesTest, EachWriteHasATemporaryOfItsOwnAndStaleOnesAreRemovedAtStart) {
    // A leftover of the old shared name, pointing at something precious.
    std::ofstream(folder / "victim") << "precious";
    // A store that opened this fixed name for writing would follow the link and overwrite the
    // victim.
    fs::create_symlink(folder / "victim", folder / "prefs.tmp");
    // A game killed half way through a write, and one that is still writing (pid 1 runs).
    const pid_t dead = ::fork();
    // The child ends at once and is then waited for, which leaves a number that belonged to a real
    // process and now to none.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The process number is part of a temporary's name, and by it the store tells a leftover from
    // a write under way.
    const fs::path stale = folder / ("prefs.tmp." + std::to_string(dead) + ".a1b2c3");
    const fs::path busy = folder / "prefs.tmp.1.d4e5f6";
    std::ofstream(stale) << "music = ";
    std::ofstream(busy) << "music = ";

    engine::Preferences prefs(file);
    prefs.SetInt("music", 0);
    prefs.SetString("lang", "fr");
    EXPECT_EQ(Read(folder / "victim"), "precious");
    // The dead process's file goes, while that of the running process 1 stays, as removing it
    // would spoil a write still in progress.
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(busy));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A folder is listed in no particular order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // The old link is gone too, but only the link: its target is still listed.
    EXPECT_EQ(names, (std::vector<std::string>{"prefs", "prefs.tmp.1.d4e5f6", "victim"}));
    EXPECT_EQ(engine::Preferences(file).GetString("lang"), "fr");
    EXPECT_TRUE(Events("log").empty());
}

TEST_F(PreferencesTest, APlaceThatCannotBeWrittenIsLoggedOncePerRunEvenAfterASuccess) {
    // The preferences' folder is a file, then a folder, then a file again.
    file = folder / "sub" / "prefs";
    Write("");
    std::ofstream(folder / "sub") << "";
    // With a plain file where the folder should be, the first change cannot be saved and uses up
    // the one log line.
    engine::Preferences prefs(file);
    prefs.SetInt("music", 0);
    fs::remove(folder / "sub");
    // With the obstacle gone, the same store makes the folder itself and saves, as the next check
    // shows.
    prefs.SetInt("music", 1);
    EXPECT_EQ(engine::Preferences(file).GetInt("music"), 1);
    fs::remove_all(folder / "sub");
    std::ofstream(folder / "sub") << "";
    prefs.SetInt("music", 0);
    prefs.SetInt("sound", 0);
    // Three changes failed, one before the success and two after it, yet there is one line: a
    // success does not make the store ready to complain again.
    EXPECT_EQ(Events("log").size(), 1u);
}

TEST_F(PreferencesTest, AValueOfTheWrongKindReadsAsTheDefaultWithOneLogLineAKey) {
    Write("lang = 5\nmusic = \"0\"\n");
    engine::Preferences prefs(file);
    // Each wrong key is read twice, so four bad reads have to give two lines, one a key, in the
    // order of first reading.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(prefs.GetString("lang", "en"), "en");
        EXPECT_EQ(prefs.GetInt("music", 1), 1);
    }
    const auto logs = Events("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("'lang'"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("'music'"), std::string::npos) << logs[1];
}

TEST_F(PreferencesTest, WhatTheGameWritesItReadsBackWhole) {
    std::string shortEntries;
    for (int i = 0; i < 7000; ++i) {
        char line[16];
        // Each entry takes 8 bytes, 56000 in all. Written with spaces round the sign it would take
        // 10, or 70000 in all, past the limit of 65536, so the store has to find a shorter form to
        // keep every key.
        std::snprintf(line, sizeof line, "k%04d=1\n", i);
        shortEntries += line;
    }
    ASSERT_EQ(shortEntries.size(), 56000u);
    // Two such texts make a little over 60000 bytes and fit, while three would pass 90000.
    const std::string longText(30000, 'x');
    struct Case {
        const char* name;
        std::string start;
        std::function<void(engine::Preferences&)> change;
        std::vector<std::string> kept, lost;  // keys that the next start reads, and does not
    };
    const Case cases[] = {
        {"short entries that spaces would take past 64 KiB",
         shortEntries,
         [](auto& prefs) { prefs.SetInt("music", 0); },
         {"k0000", "k6999", "music"},
         {}},
        // The second text fits, the third would not: the file stays as it was after the second.
        {"texts that would take the file past 64 KiB",
         "",
         [&](auto& prefs) {
             prefs.SetString("a", longText);
             prefs.SetString("b", longText);
             prefs.SetString("c", longText);
         },
         {"a", "b"},
         {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.trace.Clear();
        fs::remove(folder / "prefs.corrupt");
        Write(c.start);
        engine::Preferences prefs(file);
        c.change(prefs);
        EXPECT_LE(fs::file_size(file), engine::Preferences::kLargestFile);
        // The writer's lines are taken before the trace is cleared, so that those of the second
        // store can be judged apart.
        const auto writerLogs = Events("log");
        engine.trace.Clear();
        engine::Preferences reread(file);
        EXPECT_TRUE(Events("log").empty()) << testing::PrintToString(Events("log"));
        // A file the game wrote itself must not be treated as damaged when it is next read.
        EXPECT_FALSE(fs::exists(folder / "prefs.corrupt"));
        for (const auto& key : c.kept)
            EXPECT_TRUE(reread.HasKey(key)) << key;
        for (const auto& key : c.lost) {
            EXPECT_FALSE(reread.HasKey(key)) << key;
            // Kept in memory, and said once.
            EXPECT_TRUE(prefs.HasKey(key)) << key;
            ASSERT_EQ(writerLogs.size(), 1u) << testing::PrintToString(writerLogs);
            EXPECT_NE(writerLogs[0].find("larger than 64 KiB"), std::string::npos) << writerLogs[0];
        }
        // Where nothing was lost, the writer must have had nothing to say either.
        if (c.lost.empty()) {
            EXPECT_TRUE(writerLogs.empty()) << testing::PrintToString(writerLogs);
        }
    }
}

TEST_F(PreferencesTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    Write("helpMenus = 0\n");
    // Both stores are opened before either makes a change, so each begins with the same old
    // picture of the file.
    engine::Preferences first(file);
    engine::Preferences second(file);
    first.SetInt("music", 0);
    second.SetString("lang", "fr");
    first.SetInt("sound", 0);
    // The same key: the later change wins.
    second.SetInt("sound", 1);
    // Clears what the other store wrote as well, not just the keys this one has set.
    second.DeleteAll();
    second.SetInt("opponent", 2);
    // This store once set music itself, yet saving another key must not bring music back after the
    // other store deleted it.
    first.SetInt("cameraShake", 0);
    engine::Preferences reread(file);
    EXPECT_FALSE(reread.HasKey("helpMenus"));
    EXPECT_FALSE(reread.HasKey("music"));
    EXPECT_EQ(reread.GetInt("opponent"), 2);
    EXPECT_EQ(reread.GetInt("cameraShake", 1), 0);

    fs::remove(file);
    // The same again with no file at the start, so neither store has anything on disk to begin
    // from.
    engine::Preferences third(file);
    engine::Preferences fourth(file);
    third.SetInt("music", 0);
    fourth.SetString("lang", "fr");
    third.SetInt("sound", 0);
    fourth.SetInt("sound", 1);
    engine::Preferences again(file);
    EXPECT_EQ(again.GetInt("music", 1), 0);
    EXPECT_EQ(again.GetString("lang"), "fr");
    EXPECT_EQ(again.GetInt("sound", 0), 1);
    // What a store writes also brings it what the other wrote.
    EXPECT_EQ(third.GetString("lang"), "fr");
}

// Two processes make 40 changes each to one file, each with keys of its own. If a write rested on
// an outdated reading of the file, it would drop keys the other had just saved.
TEST_F(PreferencesTest, TwoGamesWritingAtOnceLoseNoChange) {
    constexpr int kWrites = 40;
    const char* sides[] = {"left", "right"};
    std::vector<pid_t> children;
    for (const char* side : sides) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Opened after the fork, so each process has a store of its own, as two running games
            // would.
            engine::Preferences prefs(file);
            for (int i = 0; i < kWrites; ++i)
                prefs.SetInt(std::string(side) + std::to_string(i), i);
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    engine::Preferences reread(file);
    // A missing key reads as -1, which no child ever writes, so a lost change cannot pass for a
    // saved one.
    int missing = 0;
    for (const char* side : sides)
        for (int i = 0; i < kWrites; ++i)
            if (reread.GetInt(std::string(side) + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0);
}

TEST_F(PreferencesTest, ALinkStaysALinkAndAFileKeepsItsPermissions) {
    const fs::path real = folder / "real" / "prefs";
    struct Case {
        const char* name;
        fs::path linkTo;  // empty: no link
        bool targetExists;
        fs::perms mode;
    };
    // A link's relative path is resolved from the folder that holds the link, so "real/prefs" and
    // the full path name the same file.
    const Case cases[] = {
        {"a link to a file elsewhere", real, true, fs::perms(0644)},
        {"a relative link", "real/prefs", true, fs::perms(0644)},
        {"a link to a file not made yet", real, false, fs::perms(0644)},
        {"a file of mode 600", "", true, fs::perms(0600)},
        {"a link to a file of mode 600", real, true, fs::perms(0600)},
        {"a file of mode 640", "", true, fs::perms(0640)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a link itself and not what it points to, so the real folder has to be cleared
        // separately.
        fs::remove(file);
        fs::remove_all(folder / "real");
        fs::create_directories(folder / "real");
        const fs::path target = c.linkTo.empty() ? file : real;
        if (!c.linkTo.empty()) fs::create_symlink(c.linkTo, file);
        if (c.targetExists) {
            std::ofstream(target) << "lang = \"fr\"\n";
            fs::permissions(target, c.mode);
        }
        {
            engine::Preferences prefs(file);
            prefs.SetInt("music", 0);
            // A second change checks that link and mode also outlive the replacing of a file the
            // store has written itself.
            prefs.SetInt("sound", 0);
        }
        EXPECT_EQ(fs::is_symlink(file), !c.linkTo.empty());
        if (!c.linkTo.empty()) {
            std::error_code notALink;
            // The link must keep the very text it was made with, so a relative one may not turn
            // into a full path.
            EXPECT_EQ(fs::read_symlink(file, notALink), c.linkTo);
        }
        EXPECT_EQ(fs::status(target).permissions(), c.mode);
        // Opened by the target's own path, which proves that the values went into the real file
        // and not into something beside the link.
        engine::Preferences reread(target);
        EXPECT_EQ(reread.GetInt("sound", 1), 0);
        EXPECT_EQ(reread.GetString("lang", "en"), c.targetExists ? "fr" : "en");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "real"))
            names.push_back(entry.path().filename().string());
        // Nothing is left beside the file that was written.
        EXPECT_EQ(names, c.linkTo.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{"prefs"});
    }
    EXPECT_TRUE(Events("log").empty()) << testing::PrintToString(Events("log"));
}

// Files may grow to 12 KiB only: a disk with that much room left.
TEST_F(PreferencesTest, NoRoomForTheSafetyCopyLeavesNoPartOfItAndTheChangeIsSaved) {
    // A little over 30000 bytes, so a full copy cannot fit under the limit of 12288, while a clean
    // file with two short entries can.
    const std::string damaged = "music = 0\n" + std::string(30000, '%') + "\n";
    Write(damaged);
    std::ofstream(folder / "prefs.corrupt") << "an earlier copy\n";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a file would grow past the limit. Ignored, it
    // lets the write fail with an error that the store can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since a process other than root could not raise the hard one
    // again.
    small.rlim_cur = 12288;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        engine::Preferences prefs(file);
        prefs.SetInt("sound", 0);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are put back before the checks, so that they cannot affect the rest of the
    // run.
    std::signal(SIGXFSZ, oldHandler);
    // The failed copy has neither replaced nor shortened the one kept earlier.
    EXPECT_EQ(Read(folder / "prefs.corrupt"), "an earlier copy\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs", "prefs.corrupt"}));
    engine::Preferences reread(file);
    // The readable value of the damaged file is saved along with the change, although the safety
    // copy failed.
    EXPECT_EQ(reread.GetInt("music", 1), 0);
    EXPECT_EQ(reread.GetInt("sound", 1), 0);
    const auto logs = Events("log");
    ASSERT_EQ(logs.size(), 1u) << testing::PrintToString(logs);
    EXPECT_NE(logs[0].find("could not keep a copy"), std::string::npos) << logs[0];
}

TEST_F(PreferencesTest, AFolderThatCannotBeMadeIsReportedWithItsReason) {
    // The folder is missing and its parent is made read-only below, so the step that fails is
    // making the folder.
    file = folder / "halves" / "prefs";
    ::chmod(folder.c_str(), 0555);
    // Changes a preference there; returns what went wrong, empty when nothing did.
    auto play = [&]() -> std::string {
        engine::Preferences prefs(file);
        prefs.SetInt("music", 0);
        const auto logs = Events("log");
        if (logs.size() != 1) return "log lines: " + testing::PrintToString(logs);
        // This is the system's own text for the error, so the line has to pass on the cause and
        // not just say that saving failed.
        if (logs[0].find("Permission denied") == std::string::npos) return logs[0];
        return "";
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(play(), "");
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // root makes folders anywhere: play as nobody.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const std::string wrong = play();
        // The parent sees only an exit status, so the child prints the offending line itself.
        if (!wrong.empty()) std::fprintf(stderr, "%s\n", wrong.c_str());
        ::_exit(wrong.empty() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the log line above does not give the reason";
}

TEST(PreferencesFormat, SerializeWritesOnlyWhatParseReadsBack) {
    std::map<std::string, std::variant<int, std::string>, std::less<>> values;
    // The length of 3 keeps the NUL in the value. It is dropped on writing, so "fr" is read back.
    values["lang"] = std::string("f\0r", 3);
    values["quote"] = std::string("say \"hi\"\\\n");
    // A key with a space, one with an equals sign and an empty one could not be told apart from
    // the syntax when read. They are left out, so three of the six values remain.
    values["bad key"] = 1;
    values["odd=key"] = 2;
    values[""] = 3;
    values["music"] = -7;
    std::map<std::string, std::variant<int, std::string>, std::less<>> read;
    // Parse returning true shows that what was written holds nothing it has to refuse.
    EXPECT_TRUE(engine::Preferences::Parse(engine::Preferences::Serialize(values), read));
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(std::get<std::string>(read["lang"]), "fr");
    EXPECT_EQ(std::get<std::string>(read["quote"]), "say \"hi\"\\\n");
    EXPECT_EQ(std::get<int>(read["music"]), -7);
}

TEST_F(PreferencesTest, WithoutAnyHomeTheFileIsInTheCurrentFolderAndTheGameSaysSo) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies the values, because the pointers from getenv may no longer be good once the
    // environment changes.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(engine::Preferences::DefaultFile(), fs::path("halves-prefs"));
    // The environment is restored before the ASSERT below, which could leave the test early. A
    // variable that was not set before stays unset.
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    const auto logs = Events("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("neither XDG_CONFIG_HOME nor HOME"), std::string::npos) << logs[0];
}

TEST(PreferencesPlace, DefaultFileFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    // The folder is only named, not looked up, so it need not exist.
    EXPECT_EQ(engine::Preferences::DefaultFile(), fs::path("/tmp/xdg/halves/prefs"));
    ::unsetenv("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME the path is built from HOME, which therefore has to be set for this
    // test to run.
    EXPECT_EQ(engine::Preferences::DefaultFile(),
              fs::path(std::getenv("HOME")) / ".config/halves/prefs");
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

}  // namespace
