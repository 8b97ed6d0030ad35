/*
 * Checks file access, JSON and property lists against real files in a temporary folder. A test
 * points the shared Files object at that folder, acts through it, and then looks at the disk by
 * the same object, by std::filesystem or by lstat. Files is a singleton, so the fixture resets it
 * after a test, and paths set in one test do not reach the next. Where a fault is expected, the
 * test takes it from the watch and matches its text.
 */
#include "engine/io/Files.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/Json.h"
#include "engine/io/Plist.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/Syncs.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

struct ReadingFiles : testing::Test {
    // This body runs before the members are destroyed, so the singletons go while the folder and
    // the watch still exist.
    ~ReadingFiles() override { resetSingletons(); }

    testing_support::FaultWatch watch;
    testing_support::TempFolder folder;
    Files& files = Files::getInstance();
};

TEST_F(ReadingFiles, RelativePathsStartFromTheProgramAndNeverTheWorkingDirectory) {
    folder.write("here.txt", "");
    // The working directory belongs to the whole process. It is put back before the fixture goes,
    // and the checks between are EXPECTs, which let the test run on to that line.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    files.setSearchPaths({"."});
    EXPECT_FALSE(files.exists("here.txt"));
    EXPECT_TRUE(files.exists("test-engine"));
    std::filesystem::current_path(before);
}

TEST_F(ReadingFiles, TheOverrideFolderComesFirstWithTheSameSubfolders) {
    folder.write("Resources/a.txt", "ours");
    folder.write("Resources/res/b.txt", "ours");
    folder.write("mod/res/a.txt", "theirs");
    // The override folder mirrors the search paths from Resources down: Resources/res becomes
    // mod/res. So mod/res/a.txt wins over Resources/a.txt, though Resources stands earlier in the
    // list.
    files.setOverrideFolder(folder.path() + "/mod");
    files.setSearchPaths({folder.path() + "/Resources", folder.path() + "/Resources/res"});
    EXPECT_EQ(files.read("a.txt"), "theirs");
    // The second argument limits the bytes read: three of "ours" are "our".
    EXPECT_EQ(files.read("b.txt", 3), "our");
    // A folder of that name is found under Resources, but a folder has no contents to read. This
    // logs nothing, as the single fault below shows.
    EXPECT_EQ(files.read("res"), std::nullopt);
    EXPECT_EQ(files.readOrFault("c.txt"), std::nullopt);
    EXPECT_THAT(watch.takeFaults(), ElementsAre("c.txt: no such file"));
}

TEST_F(ReadingFiles, AWriteMakesItsFoldersAndAFailedOneLeavesNothing) {
    files.setWritablePath(folder.path());
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    const std::string bytes("a\0b", 3);
    EXPECT_TRUE(files.write(files.writablePath() + "cache/x", bytes));
    EXPECT_EQ(files.read(folder.path() + "/cache/x"), bytes);
    // The write above made "cache" a folder. The single entry counted below shows that no partly
    // written file stays beside it.
    EXPECT_FALSE(files.write(files.writablePath() + "cache", "a folder is in the way"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ReadingFiles, AWritableFolderThatWasThereIsNotMadeAgainOnceRemoved) {
    const std::string later = folder.path() + "/later";
    // The folder does not exist yet, so the first write makes it. That permission is used up then:
    // after the removal, a write fails and makes nothing.
    files.setWritablePath(later);
    EXPECT_TRUE(files.write(files.writablePath() + "x", "made, as it was not there"));
    std::filesystem::remove_all(later);
    EXPECT_FALSE(files.write(files.writablePath() + "x", "into a folder that the player has removed"));
    EXPECT_FALSE(std::filesystem::exists(later));

    // This folder exists when it is set, so not even the first write may make it again, nor a
    // subfolder within it.
    files.setWritablePath(folder.path());
    std::filesystem::remove_all(folder.path());
    EXPECT_FALSE(files.write(files.writablePath() + "cache/x", ""));
    EXPECT_FALSE(std::filesystem::exists(folder.path()));
}

TEST_F(ReadingFiles, AWriteForGoodIsOnTheDiskBeforeItsNameLeadsToItAndItsNameAfter) {
    testing_support::Syncs syncs;
    ASSERT_TRUE(files.write(folder.path() + "/plain", "left to the system"));
    EXPECT_THAT(syncs.take(), IsEmpty());
    ASSERT_TRUE(files.write(folder.path() + "/kept", "for good", /*forGood=*/true));
    // The order matters: the contents reach the disk under a temporary name, and the folder's
    // entry follows once the file has its final name. Whenever the power fails, the name leads to
    // whole contents or to what was there before.
    EXPECT_THAT(syncs.take(), ElementsAre(StartsWith(folder.path() + "/kept.part-"), folder.path()));
    EXPECT_EQ(files.read(folder.path() + "/kept"), "for good");
}

/// What was left in the data folder while others could write there, or by the player's own programs.
TEST_F(ReadingFiles, NoLinkInTheWritableFolderIsFollowed) {
    namespace fs = std::filesystem;
    const std::string data = folder.path() + "/data/";
    files.setWritablePath(data);
    const std::string secret = folder.write("secret", "mine");
    fs::create_directories(data);
    fs::create_directories(folder.path() + "/elsewhere");
    folder.write("elsewhere/y.png", "theirs");
    // This name can be worked out beforehand from the process id. The write to device.json must
    // still succeed and leave the link's target alone.
    fs::create_symlink("../secret", data + "device.json.part" + std::to_string(getpid()));
    fs::create_symlink("../secret", data + "linked.json");
    fs::create_symlink("../elsewhere", data + "promotions");

    EXPECT_TRUE(files.write(data + "device.json", "{}"));
    EXPECT_FALSE(files.read(data + "linked.json"));
    EXPECT_FALSE(files.exists(data + "linked.json"));
    // Here the link is a folder in the middle of the path, not its last part.
    EXPECT_FALSE(files.write(data + "promotions/x.png", "png"));
    EXPECT_FALSE(files.exists(data + "promotions/y.png"));
    EXPECT_FALSE(files.remove(data + "promotions/y.png"));
    // No link is involved: the path climbs out of the writable folder by "..".
    EXPECT_FALSE(files.write(data + "../elsewhere/x.png", "png"));
    EXPECT_TRUE(files.write(data + "linked.json", "ours")) << "in place of the link";
    EXPECT_EQ(files.read(data + "linked.json"), "ours");

    EXPECT_EQ(files.read(secret), "mine");
    // One entry means that neither x.png arrived there.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() + "/elsewhere"), {}), 1);
    EXPECT_EQ(files.read(folder.path() + "/elsewhere/y.png"), "theirs");
    EXPECT_EQ(files.read(data + "device.json"), "{}");
}

TEST_F(ReadingFiles, ADamagedFileIsSetAsideAtTheFirstFreeNameWithItsCompanionsAndNoLinkIsFollowed) {
    namespace fs = std::filesystem;
    const std::string data = folder.path() + "/data/";
    files.setWritablePath(data);
    const std::string path = folder.write("data/records.db", "damaged");
    folder.write("data/records.db-wal", "log");
    folder.write("data/records.db.damaged-1", "earlier");
    // The link leads nowhere as yet, because "elsewhere" is made further down. A check that
    // followed links would take the name for free, but it counts as taken: 1 is a file, 2 is this
    // link, so 3 is chosen.
    fs::create_symlink("../elsewhere", data + "records.db.damaged-2");
    // Companions are named by what follows the main file's name. "-wal" exists and moves along,
    // while "-shm" does not and is passed over without a fault.
    constexpr const char* kLog[] = {"-wal", "-shm"};

    EXPECT_EQ(files.setAside(path, "damaged", kLog, "; 0 kept"), path + ".damaged-3");
    EXPECT_THAT(watch.takeFaults(), ElementsAre(path + ": damaged, and set aside as " + path + ".damaged-3; 0 kept"));
    EXPECT_EQ(files.read(path + ".damaged-3"), "damaged");
    EXPECT_EQ(files.read(path + ".damaged-3-wal"), "log");
    EXPECT_EQ(files.read(path + ".damaged-1"), "earlier");
    EXPECT_TRUE(fs::is_symlink(data + "records.db.damaged-2"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));

    EXPECT_EQ(files.setAside(path, "damaged"), "") << "nothing is there";
    folder.write("elsewhere/records.db", "theirs");
    fs::create_symlink("../elsewhere", data + "linked");
    // The file is reached through a linked folder, so it stays where it is, and no fault claims
    // otherwise.
    EXPECT_EQ(files.setAside(data + "linked/records.db", "damaged"), "");
    EXPECT_EQ(files.read(folder.path() + "/elsewhere/records.db"), "theirs");
    EXPECT_THAT(watch.takeFaults(), testing::IsEmpty());
}

TEST_F(ReadingFiles, TheGamesOwnFilesAreClaimedAsTheUsersAlone) {
    const std::string data = folder.path() + "/";
    files.setWritablePath(data);
    // lstat looks at a link itself rather than its target. The mask keeps the permission bits and
    // drops the file's type.
    const auto modeOf = [](const std::string& path) {
        struct stat status {};
        return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    const std::string earlier = folder.write("device.json", "{}");
    // Opened up first, whatever the umask, so that the claim has something to tighten.
    chmod(earlier.c_str(), 0644);
    EXPECT_TRUE(files.claim(earlier));
    EXPECT_EQ(modeOf(earlier), 0600U);
    // With nothing at that name there is nothing to tighten, and that counts as success.
    EXPECT_TRUE(files.claim(data + "none yet"));

    std::filesystem::create_symlink("device.json", data + "link.json");
    // Opening a pipe for reading normally waits for a writer, so the read below must refuse it
    // without waiting.
    ASSERT_EQ(mkfifo((data + "pipe.json").c_str(), 0600), 0);
    std::vector<std::string> refused{data + "link.json", data + "pipe.json", data};
    // Giving a file to another user takes privileges. Without them chown fails, and this case is
    // left out.
    if (const std::string theirs = folder.write("theirs.json", "{}"); chown(theirs.c_str(), 65534, 65534) == 0)
        refused.push_back(theirs);
    for (const std::string& path : refused) {
        EXPECT_FALSE(files.claim(path)) << path;
        EXPECT_FALSE(files.read(path)) << path;
    }
}

TEST_F(ReadingFiles, JsonValuesKeepTheirKinds) {
    // The last of two equal keys wins. 1.0 and 1e2 stay floating-point, 2147483648 wraps round to
    // INT_MIN, and 8589934592, too large for 32 bits, becomes an empty value.
    const ValueMap expected{{"a", 2}, {"b", ValueVector{-7, 1.0, 100.0, INT_MIN, Value(), "é", true, ValueMap()}}};
    EXPECT_EQ(parseJson(R"({"a": 1, "b": [-7, 1.0, 1e2, 2147483648, 8589934592, "\u00e9", true, {}], "a": 2})"),
              Value(expected));
}

TEST_F(ReadingFiles, JsonFromOutsideIsStrictAndOfLimitedDepth) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still allowed. The million levels below must be refused without running
    // out of stack.
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth)));
    for (const std::string& text : std::vector<std::string>{"", "{", "[1,]", "1 2", "// a\n1", nested(1'000'000),
                                                            "1.2147483636448e-2147483636448"}) {
        EXPECT_FALSE(parseJson(text)) << text.substr(0, 20);
    }
    // Leading zeros do not make an exponent large, so the first is 0.01, and a huge exponent
    // within a string is just text.
    EXPECT_EQ(parseJson(R"([1e-0000000000000002, "1e-2147483636448"])"), Value(ValueVector{0.01, "1e-2147483636448"}));
}

TEST_F(ReadingFiles, OurOwnJsonMayHaveCommentsAndItsFaultsNameTheLine) {
    EXPECT_EQ(readJsonFile(folder.write("good.json", "// one\n[1, /* two */ 2,]")), Value(ValueVector{1, 2}));
    EXPECT_FALSE(readJsonFile(folder.write("bad.json", "[\n1,\noops]")));
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("bad.json: line 3")));
}

TEST_F(ReadingFiles, APropertyListReadsAsValues) {
    // Spaces between elements are no values, and a dict holding just a space reads as an empty map
    // rather than as nothing.
    const auto path = folder.write("a.plist", R"(<?xml version="1.0"?><!DOCTYPE plist><plist version="1.0"><dict>
        <key>list</key><array> <integer>-3</integer><real>0.5</real><false/><string>a &amp; b</string></array>
        <key>none</key><dict> </dict></dict></plist>)");
    EXPECT_EQ(readPlist(path), Value(ValueMap{{"list", ValueVector{-3, 0.5, false, "a & b"}}, {"none", ValueMap()}}));
}

TEST_F(ReadingFiles, AMalformedPropertyListLogsOneFault) {
    std::string deep = "<true/>";
    // These arrays are well formed, so depth alone can be the reason for refusal.
    for (int i = 0; i < 500; ++i) deep = "<array>" + deep + "</array>";
    const std::pair<std::string, std::string> cases[] = {{"<dict>", "line 1"},
                                                         {"<dict><key>a</key></dict>", "keys and values"},
                                                         {"<integer>1x</integer>", "no integer"},
                                                         {"<real>nan</real>", "no real"},
                                                         {deep, "deeply"}};
    for (const auto& [body, reason] : cases) {
        EXPECT_FALSE(readPlist(folder.write("bad.plist", "<plist>" + body + "</plist>")));
        // Taking the faults empties the watch for the next case, and a single matcher demands
        // exactly one fault.
        EXPECT_THAT(watch.takeFaults(), ElementsAre(AllOf(HasSubstr("bad.plist"), HasSubstr(reason))));
    }
}

}  // namespace
