/*
 * Sends calls by Java method name and signature through Call() to a NativeAnswers back end that
 * works in a temporary folder. The Desktop fixture installs the back end and collects what it
 * would open, the social results it reports and its log, so nothing is started on the machine. The
 * record tests look at record.txt on disk as well as at the answers, since other runs depend on
 * what is left there. The last two tests use no fixture: one checks text conversion, the other the
 * argument check and a call without a back end.
 */
#include "platform/java/NativeAnswers.h"

#include "platform/java/Callbacks.h"
#include "platform/java/ModifiedUtf8.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

using namespace Java;

namespace {

struct Desktop : ::testing::Test {
    void SetUp() override {
        // A file without a name that the system removes once it is closed.
        log = std::tmpfile();
        answers = std::make_unique<NativeAnswers>(dir.Path().string(), true, log);
        // Notes the target and reports success in place of opening anything.
        answers->SetOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        SetNativeBackend(answers.get());
        SetSocialHandler([this](int kind, int code) { social.emplace_back(kind, code); });
    }
    void TearDown() override {
        // The back end and the handler are set globally, and the handler captures this fixture.
        // Both have to be taken out before log is closed and the members go.
        SetNativeBackend(nullptr);
        SetSocialHandler(nullptr);
        std::fclose(log);
    }
    // rewind also flushes what has been written, so the read sees it. At most 4096 bytes come
    // back; a longer log would be cut.
    std::string Logged() const {
        std::string text(4096, '\0');
        std::rewind(log);
        text.resize(std::fread(text.data(), 1, text.size(), log));
        return text;
    }

    // Declared first and so destroyed last: the folder outlives the back end that works in it.
    TempDir dir;
    std::FILE* log = nullptr;
    std::unique_ptr<NativeAnswers> answers;
    std::vector<std::string> opened;
    std::vector<std::pair<int, int>> social;
};

// JNI signatures: the argument types stand in the brackets, here one string or two, and Z after
// them means a boolean result.
const char* const kText = "(Ljava/lang/String;)Z";
const char* const kKeyValue = "(Ljava/lang/String;Ljava/lang/String;)Z";

} // namespace

TEST_F(Desktop, KeepsTheRecordInOneFileReplacedWhole) {
    EXPECT_TRUE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("00AB")}).flag);
    EXPECT_TRUE(Call("SavePersistentData", kKeyValue, {Value::Text("savestate"), Value::Text("FF")}).flag);
    EXPECT_TRUE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("C0DE")}).flag);
    // One line per key, in key order and not in the order of saving: savestate was stored after
    // user but comes first, and the second user value has replaced 00AB.
    EXPECT_EQ(dir.Read("record.txt"), "savestate FF\nuser C0DE\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("record.txt.new")));
    const char* load = "(Ljava/lang/String;)Ljava/lang/String;";
    EXPECT_EQ(Call("LoadPersistentData", load, {Value::Text("user")}).text, "C0DE");
    // A key that was not stored gives an empty text.
    EXPECT_EQ(Call("LoadPersistentData", load, {Value::Text("other")}).text, "");
    // A key or value that could break the file's lines is refused.
    EXPECT_FALSE(Call("SavePersistentData", kKeyValue, {Value::Text("a b"), Value::Text("00")}).flag);
    // Written as it stands, the line break would end the user line early and make "x 1" an entry
    // of its own.
    EXPECT_FALSE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("00\nx 1")}).flag);
    EXPECT_EQ(dir.Read("record.txt"), "savestate FF\nuser C0DE\n");
}

TEST_F(Desktop, ReadsNoMoreOfTheRecordThanARealOneHoldsAndKeepsTheRestAside) {
    const char* load = "(Ljava/lang/String;)Ljava/lang/String;";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a sparse file of 1 GiB",
         [&] {
             dir.Write("record.txt", "user 00\n");
             // truncate lengthens the file to 2^30 bytes without writing them, so the case costs
             // almost no disk space.
             ASSERT_EQ(::truncate(dir.File("record.txt").c_str(), off_t{1} << 30), 0);
         }},
        {"a device that never ends", [&] { std::filesystem::create_symlink("/dev/zero", dir.File("record.txt")); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(dir.File("record.txt").c_str(), 0644), 0); }},
    };
    // Each input would make a plain read to the end take long or never return: a gigabyte of
    // zeros, a device without an end, and a pipe, whose opening for reading normally blocks until
    // a writer comes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind. remove takes away a link itself, not the device
        // it points to, and does not mind a missing file.
        std::filesystem::remove(dir.File("record.txt"));
        std::filesystem::remove(dir.File("record.txt.damaged"));
        c.make();
        const auto start = std::chrono::steady_clock::now();
        // The sparse file does begin with a good line, "user 00", yet the answer is empty: an
        // oversized record is refused as a whole.
        EXPECT_EQ(Call("LoadPersistentData", load, {Value::Text("user")}).text, "");
        EXPECT_TRUE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("C0DE")}).flag);
        // A time limit, because reading too much would still give the right answers, only late.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
        EXPECT_EQ(dir.Read("record.txt"), "user C0DE\n");
        // symlink_status looks at the entry itself, so the link to the device counts as the thing
        // set aside.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("record.txt.damaged"))));
    }
}

TEST_F(Desktop, ARecordThatCannotBeWrittenKeepsTheOldOneAndLeavesNoTemporaryFile) {
    EXPECT_TRUE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("00AB")}).flag);
    // The temporary file lands on a full disk.
    std::filesystem::create_symlink("/dev/full", dir.File("record.txt.new"));
    // The failure is expected to be reported on stderr, and the message is checked for the file's
    // name below.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("C0DE")}).flag);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.Read("record.txt"), "user 00AB\n");
    // The link itself must be gone. Left there, it would send the next store to the full device
    // again.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("record.txt.new"))));
    EXPECT_NE(said.find("record.txt"), std::string::npos) << said;
    // The next store tries again.
    EXPECT_TRUE(Call("SavePersistentData", kKeyValue, {Value::Text("user"), Value::Text("C0DE")}).flag);
    EXPECT_EQ(dir.Read("record.txt"), "user C0DE\n");
}

TEST_F(Desktop, OpensOnlyWebAndMailLinksAndEncodesMail) {
    EXPECT_TRUE(Call("OpenURL", kText, {Value::Text("https://example.org/help")}).flag);
    // Has no web or mail scheme, and a program handed this text could take it for an option.
    EXPECT_FALSE(Call("OpenURL", kText, {Value::Text("--help")}).flag);
    EXPECT_FALSE(Call("OpenURL", kText, {Value::Text("/etc/passwd")}).flag);
    EXPECT_TRUE(Call("MailTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                     {Value::Text("help@example.org"), Value::Text("A & B"), Value::Text("x\ny")})
                    .flag);
    // Only the two accepted calls reached the opener. In the mail link a bare & would start a new
    // field, so "A & B" becomes A%20%26%20B, and the line break becomes %0A.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/help",
                                                "mailto:help@example.org?subject=A%20%26%20B&body=x%0Ay"}));
}

TEST_F(Desktop, SignsNobodyInAndSharesThroughTheShareSheetByOpeningThePicture) {
    dir.Write("p.jpeg", "jpeg");
    Call("SocialLogin", "(I)V", {Value::Int(0)});
    // Only the description and the picture are filled in; the picture's path is what the share
    // needs, as the call with "{}" shows.
    const std::string json = "{\"title\":\"\",\"desc\":\"d\",\"url\":\"\",\"imagePath\":\"" + dir.File("p.jpeg") +
                             "\",\"invite\":\"\",\"request\":\"\",\"objectId\":\"\"}";
    Call("SocialShare", "(IILjava/lang/String;)V", {Value::Int(3), Value::Int(1), Value::Text(json)});
    Call("SocialShare", "(IILjava/lang/String;)V", {Value::Int(3), Value::Int(1), Value::Text("{}")});
    Call("SocialShare", "(IILjava/lang/String;)V", {Value::Int(0), Value::Int(4), Value::Text(json)});
    // One result per call, in order. For a share, the first number repeats the call's second
    // argument: 1, 1 and 4. With 3 as first argument the share succeeds if there is a picture and
    // fails for "{}"; with 0 it is turned down for want of a sign-in, although the picture is
    // there.
    EXPECT_EQ(social, (std::vector<std::pair<int, int>>{{0, SocialCode::NoNativeSignIn},
                                                        {1, SocialCode::Success},
                                                        {1, SocialCode::Failed},
                                                        {4, SocialCode::NoNativeSignIn}}));
    // The picture was opened once, by the share that succeeded.
    EXPECT_EQ(opened, std::vector<std::string>{dir.File("p.jpeg")});
}

TEST_F(Desktop, AnswersTruthfullyAndLogsEveryCallOnOneLine) {
    EXPECT_TRUE(Call("IsNetworkAvailable", "()Z").flag);
    EXPECT_EQ(Call("GetAdState", "(ILjava/lang/String;)I", {Value::Int(2), Value::Text("x")}).number, 0);
    EXPECT_FALSE(Call("IsSocialAuthenticated", "(I)Z", {Value::Int(0)}).flag);
    EXPECT_EQ(Call("GetBannerDimensions", "()Ljava/lang/String;").text, "");
    Call("Analytics_LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value::Text("Level"), Value::Text("A\t1\t\"q\"\n")});
    Call("ShowBanner", "(Ljava/lang/String;Z)V", {Value::Text("b"), Value::Bool(true)});
    // The name comes first, then the arguments with a space before each; texts are quoted, numbers
    // and booleans are not. Tabs, quotes and line breaks inside a text are escaped, so even the
    // event text that ends in a line break stays on one line.
    EXPECT_EQ(Logged(), "IsNetworkAvailable\n"
                        "GetAdState 2 \"x\"\n"
                        "IsSocialAuthenticated 0\n"
                        "GetBannerDimensions\n"
                        "Analytics_LogEvent \"Level\" \"A\\t1\\t\\\"q\\\"\\n\"\n"
                        "ShowBanner \"b\" true\n");
}

TEST(ModifiedUtf8, TellsWhatNewStringUtfMayTakeAndDecodesTheRestLeniently) {
    // Modified UTF-8 differs from the standard form in two ways: U+0000 takes two bytes, and
    // characters above U+FFFF are written as two surrogates of three bytes each. ToUtf16 still
    // decodes the standard forms of both, and puts one 0xfffd for each byte it cannot use, so the
    // two bytes of a cut sequence give two.
    const struct {
        std::string_view bytes;
        bool valid;
        std::vector<uint16_t> utf16;
    } cases[] = {
        {"plain", true, {'p', 'l', 'a', 'i', 'n'}},
        {"caf\xc3\xa9", true, {'c', 'a', 'f', 0xe9}},
        {"\xc0\x80", true, {0}},                             // the modified form of U+0000
        {std::string_view("a\0b", 3), false, {'a', 0, 'b'}}, // a raw zero byte
        {"\xf0\x9f\x98\x80", false, {0xd83d, 0xde00}},       // standard four-byte form
        {"\xff\xfe", false, {0xfffd, 0xfffd}},
        {"\xe2\x82", false, {0xfffd, 0xfffd}}, // cut short
        {"\xc1\x81", false, {0xfffd, 0xfffd}}, // overlong
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsModifiedUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(ToUtf16(c.bytes), c.utf16) << c.bytes;
    }
}

TEST(JavaSeam, ChecksArgumentsAgainstTheSignature) {
    // I, Ljava/lang/String; and Z are matched one by one with an int, a text and a boolean. The
    // refusals below cover a missing, a wrong and a surplus argument.
    EXPECT_TRUE(ArgumentsMatch("(ILjava/lang/String;Z)V", {Value::Int(1), Value::Text("a"), Value::Bool(true)}));
    EXPECT_TRUE(ArgumentsMatch("()Z", {}));
    EXPECT_FALSE(ArgumentsMatch("(I)V", {}));
    EXPECT_FALSE(ArgumentsMatch("(I)V", {Value::Text("a")}));
    EXPECT_FALSE(ArgumentsMatch("()V", {Value::Int(1)}));
    // The fixture's TearDown sets the back end to null, so none is installed here whatever ran
    // before. found tells this apart from a call that was answered with false.
    EXPECT_FALSE(Call("OpenURL", kText, {Value::Text("https://example.org")}).found); // no back end at all
}
