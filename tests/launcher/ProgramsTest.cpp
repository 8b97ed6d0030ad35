// The programs as they are built, each in a process of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Classes/play/TutorialNode.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "tests/support/GameTest.h"
#include "tests/support/VirtualDisplay.h"

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;

namespace quorvel {
namespace {

// The data folder outlives a run, so the runs of one test build on each other. The files in, out
// and errors do not: each run() overwrites them, which is why an Outcome holds copies.
class Programs : public GameTest {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string errors;
    };

    /// In the test's folder, which is its home too, without a display, and with the usual umask.
    Outcome run(const std::string& command, const std::string& input = {}) {
        folder.write("in", input);
        // env -i empties the environment and HOME is all that is put back. The quotes end after
        // the program folder, so the shell still splits the command into a program and its
        // options.
        const std::string line = "cd '" + folder.path() + "' && umask 022 && env -i HOME=. '" + Files::programFolder() +
                                 "'" + command + " <in >out 2>errors";
        const int status = std::system(line.c_str());
        // system() returns a wait status, not an exit code. A shell reports a program that a
        // signal ended as a status above 128, so a crash is not taken for EXIT_FAILURE.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf("out"), contentOf("errors")};
    }

    // The reason need only be part of the message, but the message must be the whole of the
    // output: nothing on standard output and exactly one newline among the errors, so a second
    // warning fails too.
    void expectRefusal(const std::string& command, const std::string& input, const std::string& reason) {
        SCOPED_TRACE(command + " < " + input);
        const Outcome outcome = run(command, input);
        EXPECT_EQ(outcome.status, EXIT_FAILURE);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.errors, HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1) << outcome.errors;
    }

    // A file that cannot be read counts as empty, so this can be polled before a program has made
    // the file.
    std::string contentOf(const std::string& file) const {
        return Files::getInstance().read(folder.path() + "/" + file).value_or("");
    }

    /// Only root can act as another user, who may pass through the test's folder.
    static bool canActAsAnotherUser() { return geteuid() == 0; }
    // Returns the raw status of system(): compare it with 0 or take it apart with WIFEXITED. The
    // command is put in single quotes and so must hold none. The right to execute but not to read
    // lets the other user reach names they know in the folder without listing it. When the player
    // is not root, setpriv fails and so does the call.
    int asAnotherUser(const std::string& command, uid_t user = kOther) {
        std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        const std::string id = std::to_string(user);
        const std::string line = "cd '" + folder.path() + "' && setpriv --reuid=" + id + " --regid=" + id +
                                 " --clear-groups sh -c '" + command + "'";
        return std::system(line.c_str());
    }

    static constexpr uid_t kOther = 65534;
    /// Neither the player nor the other user.
    static constexpr uid_t kThird = 65533;
};

TEST_F(Programs, SayInOneLineWhatIsWrong) {
    folder.write("cut.json", "{\"gameServerUrl\":");
    const std::array<const char*, 3> cases[] = {
        {"quorvel", "", "no display"},
        {"quorvel --size 5x5", "", "--size"},
        {"quorvel --settings none.json", "", "none.json"},
        {"quorvel --settings cut.json", "", "cut.json: line 1"},
        {"quorvel-drive --clock 2027-02-31T09:00:00Z", "", "--clock"},
        {"quorvel-drive", "wait 0\nhop\ntree\n", "line 2: no such command"},
        {"quorvel-drive", "wait -1\n", "usage: wait"},
        {"quorvel-drive", "level 1.5\n", "usage: level"},
        {"quorvel-drive", "set coins int 99999999999\n", "usage: set"},
        {"quorvel-drive", "level 1\nswap 1 1 3 3\n", "no neighbours"},
    };
    for (const auto& [command, input, reason] : cases) expectRefusal(command, input, reason);
}

TEST_F(Programs, KeepProgressInTheUsersDataFolder) {
    EXPECT_EQ(run("quorvel-drive", "set motto text ripe  and round\n").status, EXIT_SUCCESS);
    // Names the folder that the run before used by default, which proves where that is. The two
    // spaces inside the value must survive, and a key that was never set prints an empty line.
    EXPECT_EQ(run("quorvel-drive --data .local/share/quorvel", "get motto\nget nothing\n").out, "ripe  and round\n\n");
    // Reached through a link of the player's, as a home folder may be.
    std::filesystem::create_directory_symlink(".local", folder.path() + "/linked");
    EXPECT_THAT(run("quorvel-drive --data linked/share/quorvel", "get motto\n"),
                testing::FieldsAre(EXIT_SUCCESS, "ripe  and round\n", ""));
}

TEST_F(Programs, KeepWhatTheyWriteFromOtherUsersAndLeaveAFolderOfTheUsersAsItWas) {
    namespace fs = std::filesystem;
    const fs::path own = fs::path(folder.path()) / "own";
    const fs::path usual = fs::path(folder.path()) / ".local/share/quorvel";
    // Mode 0755, and the files below get 0644: others may read but not write, so both folders are
    // accepted and only differ in what becomes of their modes.
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    // The usual folder as an earlier version left it, and one of the player's own, with files open to all.
    for (const fs::path& found : {own, usual}) {
        fs::create_directories(found);
        fs::permissions(found, open);
    }
    for (const fs::path& file : {own / "device.json", own / "store.sqlite", usual / "server.db"}) {
        folder.write(file.lexically_relative(folder.path()),
                     file.filename() == "device.json" ? R"({"deviceId": "d1"})" : "");
        fs::permissions(
            file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
    ASSERT_EQ(run("quorvel-drive", "wait 12\nlevel 1\nautoplay\n").status, EXIT_SUCCESS);
    ASSERT_EQ(run("quorvel-drive --data own", "set motto text mine\n").status, EXIT_SUCCESS);

    // perms::all is 0777, so sticky and set-id bits do not count in the comparison.
    const auto modeOf = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    std::vector<std::string> written;
    std::vector<std::string> notAlone;
    // The iterator gives what lies below `top` but not `top` itself. The two folders are compared
    // at the end, because one is to be closed and the other left alone.
    for (const fs::path& top : {usual, own}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
            const std::string name = entry.path().lexically_relative(folder.path());
            written.push_back(name);
            const fs::perms alone =
                entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
            if (modeOf(entry.path()) != alone) notAlone.push_back(name);
        }
    }
    // Without this the check for files that others may read would also pass if the programs had
    // written nothing.
    EXPECT_THAT(written, testing::IsSupersetOf({".local/share/quorvel/store.sqlite", ".local/share/quorvel/device.json",
                                                ".local/share/quorvel/server.db",
                                                ".local/share/quorvel/promotions/crabcove_icon.png", "own/store.sqlite",
                                                "own/device.json"}));
    EXPECT_THAT(notAlone, testing::IsEmpty());
    EXPECT_EQ(modeOf(usual), fs::perms::owner_all);
    EXPECT_EQ(modeOf(own), open);
}

TEST_F(Programs, UseNoDataFolderThatAnotherUserCouldChange) {
    namespace fs = std::filesystem;
    // A folder open to all, as a careless mask makes it.
    fs::create_directories(folder.path() + "/open");
    fs::permissions(folder.path() + "/open", fs::perms::all);
    fs::create_directory(folder.path() + "/autostart");
    // Needs root. Otherwise `planted` is false, and the case that depends on it is left out while
    // the rest still runs. The link would carry anything written to open/promotions into
    // autostart, which is why that folder must be empty afterwards.
    const bool planted = asAnotherUser("umask 022 && mkdir open/theirs && ln -s ../autostart open/promotions") == 0;

    // One of the player's own, in a folder of another user's, who could put a folder of theirs in its place.
    fs::create_directories(folder.path() + "/shared/mine");
    const bool around = chown((folder.path() + "/shared").c_str(), kOther, kOther) == 0;

    expectRefusal("quorvel-drive --data open", "wait 12\n", "open: others may change it");
    if (planted)
        expectRefusal("quorvel-drive --data open/theirs", "", "open/theirs: lies in a folder that others may change");
    if (around)
        expectRefusal("quorvel-drive --data shared/mine", "", "shared/mine: lies in a folder of another user's");
    EXPECT_TRUE(fs::is_empty(folder.path() + "/autostart"));

    // In a sandbox with a user namespace of its own, where root's folders show as no one's, and so may anyone's.
    fs::create_directory(folder.path() + "/boxed");
    // The mapping covers just the user who calls, so inside the namespace `boxed` belongs to the
    // player while root's folders above it have no known owner. Running `true` first finds out
    // whether the system allows such a namespace at all; if not, the case is left out.
    const bool boxed = chown((folder.path() + "/boxed").c_str(), kOther, kOther) == 0 &&
                       asAnotherUser("unshare --user --map-root-user true") == 0;
    const std::string inTheBox =
        "unshare --user --map-root-user " + Files::programFolder() + "quorvel-drive --data boxed";
    if (boxed) {
        EXPECT_EQ(asAnotherUser("echo get motto | " + inTheBox + " >/dev/null"), 0);
    }
}

TEST_F(Programs, FollowNoWayToTheirFilesThatAnotherUserCouldHaveChosen) {
    if (!canActAsAnotherUser()) GTEST_SKIP() << "only root can act as another user";
    namespace fs = std::filesystem;
    // The mode is set last and explicitly, because the umask trims what create_directories() asks
    // for. A failed ASSERT_EQ leaves only this lambda, and the test goes on.
    const auto make = [this](const std::string& name, fs::perms mode, uid_t owner = geteuid(),
                             gid_t group = getegid()) {
        fs::create_directories(folder.path() + "/" + name);
        ASSERT_EQ(chown((folder.path() + "/" + name).c_str(), owner, group), 0);
        fs::permissions(folder.path() + "/" + name, mode);
    };
    const fs::perms own = fs::perms::owner_all;
    const fs::perms plain =
        own | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Mode 1777, as temporary folders have it: all may add entries, but only an entry's owner, the
    // folder's owner or root may rename or remove it. So sticky/mine cannot be swapped for another
    // folder and is accepted, while open/mine is refused.
    const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
    // Folders on the way, the player's and root's being one here.
    make("open", fs::perms::all);
    make("group", own | fs::perms::group_all | fs::perms::set_gid, 0, kOther);
    make("sticky", sticky);
    make("plain", plain);
    // Each of these is the player's and closed to others, so a refusal can only be due to the way
    // that leads to it.
    for (const char* mine : {"open/mine", "group/mine", "sticky/mine", "plain/mine", "plain/target"}) make(mine, own);
    folder.write("open/settings.json", "{}");
    folder.write("plain/other.json", R"({"gameServerUrl": "http://127.0.0.1:9/"})");
    // The usual place for the settings, in a folder that all may write in.
    make(".config", own | fs::perms::others_exec);
    make(".config/quorvel", sticky);
    // What the other user leaves where they may.
    ASSERT_EQ(asAnotherUser("umask 022 && ln -s ../plain/target sticky/link && "
                            "ln -s ../plain sticky/way && ln -s ../plain/other.json sticky/settings.json && "
                            "mkfifo open/fifo.json"),
              0);

    // A null reason marks a case that must succeed. A plain open of a fifo for reading waits for a
    // writer, so open/fifo.json has to be refused for its place before that, or the run could
    // hang.
    const std::pair<const char*, const char*> cases[] = {
        {"--data open/mine", "open/mine: lies in a folder that others may change"},
        {"--data group/mine", "group/mine: lies in a folder that others may change"},
        {"--data sticky/mine", nullptr},
        {"--data plain/mine", nullptr},
        {"--data sticky/link", "sticky/link: is a link of another user's"},
        {"--data sticky/way/target", "sticky/way/target: leads through a link of another user's"},
        {"--data plain/mine --settings sticky/settings.json", "sticky/settings.json: is a link of another user's"},
        {"--data plain/mine --settings open/settings.json", "open/settings.json: lies in a folder that others may"},
        {"--data plain/mine --settings open/fifo.json", "open/fifo.json: lies in a folder that others may change"},
    };
    for (const auto& [options, refused] : cases) {
        const std::string command = "quorvel-drive " + std::string(options);
        if (refused) {
            expectRefusal(command, "", refused);
        } else {
            EXPECT_THAT(run(command, "set motto text mine\n"), testing::FieldsAre(EXIT_SUCCESS, "", "")) << command;
        }
    }
    // Both sticky/link and sticky/way/target lead here, so a refused run that had written
    // something first would be noticed.
    EXPECT_TRUE(fs::is_empty(folder.path() + "/plain/target"));
    // Made only after the cases above: runs without --settings look here, and this link would have
    // made those fail that must succeed, such as --data plain/mine.
    ASSERT_EQ(asAnotherUser("ln -s ../../plain/other.json .config/quorvel/settings.json"), 0);
    expectRefusal("quorvel-drive", "", "quorvel/settings.json: is a link of another user's");

    // Folders of a third user's that the player, whom permissions bind unlike root, cannot read, though one of them
    // takes what they write.
    ASSERT_EQ(asAnotherUser("umask 0 && mkdir -m 733 sticky/their733 sticky/their711 sticky/their700 && "
                            "chmod 711 sticky/their711 && chmod 700 sticky/their700",
                            kThird),
              0);
    // To the player, who is kOther here, 733 allows entering and writing but not listing, 711
    // allows just entering, and 700 allows nothing. All three must be refused with the same
    // reason.
    for (const std::string their : {"sticky/their733", "sticky/their711", "sticky/their700"}) {
        // The other user's shell opens the file for the errors, so it lies beside the folder in
        // `sticky`, where that user may write.
        const int status = asAnotherUser("env -i HOME=sticky " + Files::programFolder() + "quorvel-drive --data " +
                                         their + " </dev/null 2>" + their + ".errors");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE) << their;
        std::stringstream errors;
        errors << std::ifstream(folder.path() + "/" + their + ".errors").rdbuf();
        EXPECT_THAT(errors.str(), HasSubstr(their + ": belongs to another user"));
    }
}

TEST_F(Programs, CloseTheUsualFolderToOthersWithALineAndRefuseAnotherThatOthersMayChange) {
    namespace fs = std::filesystem;
    const fs::path usual = fs::path(folder.path()) / ".local/share/quorvel";
    const fs::perms read = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    // As an earlier version left it under the usual mask or one of 002, or a plain mkdir did.
    for (const fs::perms mode : {read, read | fs::perms::group_write, fs::perms::all}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::create_directories(usual);
        fs::permissions(usual, mode);
        // FieldsAre compares the whole text of the errors, so the line must come once and alone.
        EXPECT_THAT(
            run("quorvel-drive", "set motto text mine\n"),
            testing::FieldsAre(EXIT_SUCCESS, "", usual.string() + ": was open to others, and is now yours alone\n"));
        EXPECT_EQ(fs::status(usual).permissions() & fs::perms::all, fs::perms::owner_all);
        // Closing the folder must not cost the player what was stored in it.
        EXPECT_EQ(run("quorvel-drive", "get motto\n").out, "mine\n");
    }
    fs::create_directories(folder.path() + "/given");
    fs::permissions(folder.path() + "/given", read | fs::perms::group_write);
    // Unlike the usual folder, one that --data names is not closed on the player's behalf: at 0775
    // its group may write, so it is refused.
    expectRefusal("quorvel-drive --data given", "", "given: others may change it");
}

TEST_F(Programs, CloseTheUsualFolderInAHomeThatRootLinksToButNotOneThatALinkOfRootsStandsFor) {
    if (!canActAsAnotherUser()) GTEST_SKIP() << "only root can act as another user";
    namespace fs = std::filesystem;
    // The player is the other user here, whose home root reaches through a link of its own, as some systems do.
    const fs::path real = fs::path(folder.path()) / "var";
    const fs::path usual = real / "home/.local/share/quorvel";
    fs::create_directories(usual.parent_path());
    fs::create_directory(real / "common");
    fs::create_directory_symlink("var/home", fs::path(folder.path()) / "home");
    // `var` itself and the link `home` are not in this list and stay root's, which is what makes
    // the way to the home a way through root's link.
    for (const fs::path& path : {real / "home", real / "home/.local", usual.parent_path(), real / "common"})
        ASSERT_EQ(chown(path.c_str(), kOther, kOther), 0);
    const fs::perms open =
        fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(real / "common", open);
    // The path of the errors is relative to the test's folder, where asAnotherUser() starts the
    // shell. It leads into the home because the other user may write there.
    const std::string game = "env -i HOME=" + folder.path() + "/home " + Files::programFolder() +
                             "quorvel-drive </dev/null 2>var/home/errors";

    struct Case {
        const char* what;
        bool rootsLink;
        int status;
        const char* said;
    };
    // The order matters: the second case removes the folder that the first one made and closed,
    // and puts a link in its place.
    for (const auto& [what, rootsLink, status, said] : {
             Case{"their folder", false, EXIT_SUCCESS, "quorvel: was open to others, and is now yours alone"},
             Case{"root's link to their folder", true, EXIT_FAILURE, "quorvel: others may change it"},
         }) {
        SCOPED_TRACE(what);
        // The folder whose mode is checked at the end. For the link it is the one that the link
        // stands for, which must keep its 0775.
        const fs::path closed = rootsLink ? real / "common" : usual;
        if (rootsLink) {
            fs::remove_all(usual);
            // A relative target counts from the folder that holds the link, var/home/.local/share:
            // three steps up is `var`, so this leads to var/common.
            fs::create_directory_symlink("../../../common", usual);
        } else {
            fs::create_directory(usual);
            ASSERT_EQ(chown(usual.c_str(), kOther, kOther), 0);
            fs::permissions(usual, open);
        }
        const int exit = asAnotherUser(game);
        EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == status) << exit;
        EXPECT_THAT(contentOf("var/home/errors"), HasSubstr(said));
        EXPECT_EQ(fs::status(closed).permissions() & fs::perms::all, rootsLink ? open : fs::perms::owner_all);
    }
}

TEST_F(Programs, StartThoughAnotherUserHoldsWhatOnceLockedTheDataFolder) {
    if (!canActAsAnotherUser()) GTEST_SKIP() << "only root can act as another user";
    namespace fs = std::filesystem;
    const std::string given = folder.path() + "/given";
    const fs::path usual = fs::path(folder.path()) / ".local/share/quorvel";
    fs::create_directory(given);
    fs::permissions(given, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // The usual folder, open to all before its first start, where the other user made a lock of their own.
    fs::create_directories(usual);
    fs::permissions(usual, fs::perms::all);
    asAnotherUser("umask 0 && : >.local/share/quorvel/store.lock");

    // What is held, and the command that must start all the same: once the data folder itself,
    // once a lock file inside it. flock() takes either through a descriptor that is open for
    // reading.
    const std::pair<std::string, const char*> cases[] = {
        {given, "quorvel-drive --data given"},
        {(usual / "store.lock").string(), "quorvel-drive"},
    };
    for (const auto& [held, command] : cases) {
        SCOPED_TRACE(command);
        // The other user holds it for as long as they like: here until the game has been run.
        int ready[2];
        int done[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            // Each process closes the ends that it does not use. With its own copy of done[1] open
            // the holder would never see the end of that pipe, and with ready[1] open the test
            // would wait forever for a holder that had failed.
            close(ready[0]);
            close(done[1]);
            char byte = 0;
            // The group goes first, since after setuid() the process may no longer change it. If a
            // step fails, the holder exits, its end of `ready` closes, and the test reads 0 bytes.
            const int file = setgid(kOther) == 0 && setuid(kOther) == 0 ? ::open(held.c_str(), O_RDONLY) : -1;
            if (file >= 0 && flock(file, LOCK_EX) == 0 && write(ready[1], &byte, 1) == 1) read(done[0], &byte, 1);
            // Unlike exit(), this runs no exit handlers and flushes no buffers, both of which the
            // child has copied from the test.
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the other user could not hold it";
        const Outcome outcome = run(command, "set motto text mine\n");
        // Lets the holder go. This must come before waitpid(), which would otherwise wait for a
        // process that is waiting for this.
        close(done[1]);
        close(ready[0]);
        waitpid(holder, nullptr, 0);
        EXPECT_EQ(outcome.status, EXIT_SUCCESS) << outcome.errors;
        EXPECT_THAT(outcome.errors, testing::Not(HasSubstr("already running")));
    }
}

TEST_F(Programs, OutliveADamagedResourceAndNameItOnce) {
    // Enters the level twice and then leaves it, so that a complaint made at each use of a file
    // would show up as a second mention.
    const std::string levelAndMap =
        "level 1\nautoplay\nlevel 1\nkey back\nwait 1\ntap board/menuBtn\nwait btnSetting\nwait 2\n";
    for (const std::string file : {"res/resource.plist", "res/res_selectlevel.png", "black.png", "fonts/scoreFont.fnt",
                                   "cos/mainUI/layer_tutorial_tut.csb", "cos/mainUI/layer_gameplay_topbar.csb"}) {
        // A new folder for each file, as both data and resources: no case sees the damage or the
        // progress of another.
        const testing_support::TempFolder damaged;
        damaged.write(file, "<junk {");
        const Outcome outcome =
            run(format("quorvel-drive --offline --data '%1$s/data' --resources '%1$s'", damaged.path().c_str()),
                levelAndMap);
        // No level can be played without its HUD.
        EXPECT_EQ(outcome.status, file.ends_with("topbar.csb") ? EXIT_FAILURE : EXIT_SUCCESS) << outcome.errors;
        EXPECT_THAT(outcome.errors, HasSubstr(file));
        // The first and the last mention are the same one only if there is just one. That there is
        // one at all was checked above, as both searches would also agree on finding nothing.
        EXPECT_EQ(outcome.errors.find(file), outcome.errors.rfind(file)) << outcome.errors;
    }
}

/// What is done in the window is first rehearsed without one, to learn where to click and what should then be seen.
/// Nothing depends on how fast the machine is: each step waits for its picture.
class TheGameInAWindow : public Programs {
protected:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;

    // One step of the rehearsal, to be replayed in the window: the events to send, the node they
    // bring up, and where and how it then looked. The box is in pixels of the window.
    struct Step {
        std::string events;
        std::string node;
        Rect box;
        Image picture;
        /// How far the window may differ from the picture inside the box.
        float tolerance = 0;
    };

    /// From the top left.
    static Vec2 pixelOf(Vec2 point) {
        // The scene's y grows upwards and the window's downwards. For a view from (0, 0) to (720,
        // 1280) the scale is 360 / 720 = 0.5, and the point (360, 1000) becomes (180, 140).
        const Rect view = Stage::getInstance().visibleRect();
        return Vec2{point.x - view.minX(), view.maxY() - point.y} * (kWidth / view.size.width);
    }

    static std::string moveMouse(Vec2 point) {
        return format("mousemove %.0f %.0f ", pixelOf(point).x, pixelOf(point).y);
    }

    /// The mean of all channels, from 0 to 255.
    static float difference(const Image& a, const Image& b, const Rect& box) {
        // Compares three of the four bytes of each pixel. The sum is at most 360 * 640 * 3 * 255 =
        // 176,256,000, which fits in an int. If no pixel of the box is on the screen, 0 / 0 gives
        // NaN, which is below no tolerance.
        int sum = 0;
        int count = 0;
        for (int y = std::max<int>(box.minY(), 0); y < std::min<int>(box.maxY(), kHeight); ++y) {
            for (int x = std::max<int>(box.minX(), 0); x < std::min<int>(box.maxX(), kWidth); ++x) {
                for (int i = 4 * (y * kWidth + x), end = i + 3; i < end; ++i, ++count)
                    sum += std::abs(a.pixels[i] - b.pixels[i]);
            }
        }
        return static_cast<float>(sum) / static_cast<float>(count);
    }

    /// `act` does here what the events will do in the window, which brings `node` on show or changes it.
    void rehearse(const std::string& events, const std::function<void()>& act, const std::string& node) {
        // Taken before `act`, to measure how much the step changes.
        const Image before = Stage::getInstance().renderScreen().value();
        act();
        ASSERT_TRUE(waitFor(node));
        wait(1);
        const Rect world = find(node)->worldBox();
        // The top left corner has the greatest y in the scene but the least in pixels, so the span
        // comes out positive.
        const Vec2 corner = pixelOf({world.minX(), world.maxY()});
        const Vec2 span = pixelOf({world.maxX(), world.minY()}) - corner;
        Step step{events, node, {corner, {span.x, span.y}}, Stage::getInstance().renderScreen().value()};
        // A quarter of the change that the step makes, and no more than 16: for a mean change of
        // 40 the window must come within 10, for 100 within 16. The picture from before the step
        // differs by the whole change and so cannot pass for the one after it.
        step.tolerance = std::min(difference(before, step.picture, step.box) / 4, 16.F);
        steps.push_back(std::move(step));
    }

    void rehearseClick(const std::string& button, const std::string& node) {
        ASSERT_TRUE(isShown(button)) << button;
        // The place of the button is worked out before the tap, while the button is sure to be on
        // show.
        rehearse(
            moveMouse(find(button)->worldBox().center()) + "click 1", [&] { tap(button); }, node);
    }

    static bool eventually(quorvel::ChildProcess& program, const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 3min;
        // Gives up as soon as the program ends, so a crash does not cost the whole three minutes.
        while (program.isRunning() && std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::vector<Step> steps;
};

TEST_F(TheGameInAWindow, TakesANewPlayersFirstSwapAndPauseFromTheMouse) {
    options.offline = true;
    options.size = {kWidth, kHeight};
    launch();
    game().device().enableDrawing();
    // Without events: the replay of this step just waits until the window shows the tutorial.
    rehearse(
        "", [] {}, "TutorialNode/level1");
    const auto* tutorial = find<TutorialNode>("TutorialNode");
    ASSERT_TRUE(tutorial);
    // The tutorial itself tells which two cells to swap, so the test need not know the level's
    // board.
    const Cell from = tutorial->getCoordA();
    const Cell to = tutorial->getCoordB();
    rehearse(
        moveMouse(pointOf(from)) + "mousedown 1 " + moveMouse(pointOf(to)) + "mouseup 1", [&] { swapPieces(from, to); },
        "moveLabel");
    rehearseClick("btnPause", "continueBtn");
    rehearseClick("continueBtn", "moveLabel");
    quit();
    // An ASSERT in rehearse() or rehearseClick() leaves only that method. This stops the test
    // before it replays steps that are incomplete.
    ASSERT_FALSE(HasFailure());

    // Declared before the program, so it is destroyed after it and the window never loses its
    // display.
    const testing_support::VirtualDisplay display(kWidth, kHeight);
    // SDL's disk driver writes the samples to a file instead of a sound card, so the test can tell
    // below whether anything was played.
    quorvel::ChildProcess program({"env", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + folder.path() + "/sound",
                                   Files::programFolder() + "quorvel", "--data", folder.path() + "/fresh", "--settings",
                                   folder.write("settings.json", "{}"), "--offline", "--size",
                                   format("%dx%d", kWidth, kHeight)});
    for (const Step& step : steps) {
        // Sent once, after the step before was seen in the window, so no click can come before its
        // button is there.
        if (!step.events.empty()) display.send(step.events);
        const auto isOnShow = [&] { return difference(display.picture(), step.picture, step.box) < step.tolerance; };
        ASSERT_TRUE(eventually(program, isOnShow)) << "no " << step.node << " after: " << step.events;
    }
    // Silence is written as zero bytes, so one other byte is enough to prove a sound.
    EXPECT_TRUE(eventually(program, [&] { return contentOf("sound").find_first_not_of('\0') != std::string::npos; }))
        << "the game is silent";
    // Must come before stop(), while the window still holds the folder. The relative path names
    // the same folder as the absolute one that the window was given.
    expectRefusal("quorvel --data fresh", "", "already running");
    EXPECT_EQ(program.stop(), 0);
}

}  // namespace
}  // namespace quorvel
