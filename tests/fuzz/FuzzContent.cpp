// The readers of the game's content: the settings, word list, levels, coin tiles, challenges and strings, and the
// expansion of string variables.

#include "FuzzTargets.h"
#include "core/io/MemoryStream.h"
#include "core/textio/Xml.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"

#include <memory>

namespace Fuzz {

namespace {

// The input's pieces, in this order.
enum Piece { kSettings, kWordList, kLevels, kLevelStars, kChallenges, kStrings, kPieceCount };

// Levels whose letters are looked up in the dictionary, and the deepest search, so that a long run of letters
// does not make one input take minutes.
constexpr int kSearchedLevels = 4;
constexpr int kSearchedLetters = 9;

CString<wchar_t> Text(std::string_view piece) {
    return DecodeText(piece);
}

// Reads the content as the main game does, then asks what the screens ask of it.
void RunContent(uint8_t const* data, size_t size) {
    std::vector<std::string_view> pieces = Split(data, size, kPieceCount);
    MemoryStream settingsStream(pieces[kSettings].data(), static_cast<int>(pieces[kSettings].size()));
    XMLParser settings(&settingsStream);
    ContentTexts texts;
    texts.wordlist = Text(pieces[kWordList]);
    texts.levels = Text(pieces[kLevels]);
    texts.levelstars = Text(pieces[kLevelStars]);
    texts.challenges = Text(pieces[kChallenges]);
    texts.strings = Text(pieces[kStrings]);

    auto game = std::make_unique<GameData>();
    game->ReadContent(settings, texts);
    for (int level = -1; level <= game->GetPuzzleCount(); ++level) {
        game->CalcProgress(level);
        game->IsRewardLevel(level);
        game->GetPackLevel(level);
        game->GetLevelReward(level);
    }
    for (int level = 0; level < std::min(game->GetPuzzleCount(), kSearchedLevels); ++level) {
        CString<wchar_t> letters = game->GetPuzzle(level).letters;
        if (letters.Length() > kSearchedLetters)
            letters.SetLength(kSearchedLetters);
        QEL::Array<CString<wchar_t>> words;
        game->FindAllWords(letters, words, -1, 0);
    }
    for (int pot : {-1, 0, 1, 1000}) {
        game->GetExtraReward(pot);
        game->GetExtraWordMax(pot);
    }
    QEL::Array<CString<wchar_t>> words;
    for (int day : {-1, 0, 1, game->GetChallengeCount() - 1, game->GetChallengeCount()})
        game->GetChallenge(day, words);
    GameStrings::GetInstance()->Get(L"GameName");
}

std::vector<Bytes> ContentSeeds() {
    return {Join({SourceFile("content/text/xml_settings.xml"), SourceLines("content/text/wordlist.txt", 3000),
                  SourceLines("content/text/levels.txt", 40), SourceLines("content/text/levelstars.txt", 40),
                  SourceLines("content/text/challenges.txt", 20), SourceLines("content/text/strings.txt", 30)}),
            Join({ToBytes("<Settings><ShopItems><CoinPack id=\"a\" value=\"x\"/><Item/></ShopItems><ExtraWords>"
                          "<RewardPerFill>5, ,-3,99999999999</RewardPerFill></ExtraWords></Settings>"),
                  ToBytes("sun\nnus\nun\nus\n"), ToBytes("sun,nus,un,us\n\nsun\n"), ToBytes("1\t3\n-1\t9\nx\n"),
                  ToBytes("1 sun us\n0\n"), ToBytes("A|b\\nc\n|\nB|#A #B ##")})};
}

void RunStrings(uint8_t const* data, size_t size) {
    GameStrings strings;
    strings.Set(L"Coins", 100);
    strings.ParseStringsFile(DecodeText(std::string_view(reinterpret_cast<char const*>(data), size)));
    for (int entry = 0; entry < strings.GetCount(); ++entry)
        strings.ParseVar(entry);
    strings.Get(L"Coins");
    strings.GetA(L"Msg");
}

std::vector<Bytes> StringsSeeds() {
    return {ToBytes("[Msg]\nYou have #Coins coins // a comment\n[Loop]\n#Loop and #Msg\n[Grow]\n#Grow#Grow\n"
                    "[Hash]\n## and #Unknown\n// [Hidden]\n[Empty]\n"),
            ToBytes("[A]\n#B\n[B]\n#C\n[C]\n#A #Coins\n[Msg]\n\xC3\xA9t\xC3\xA9 #A\n")};
}

} // namespace

void AddContentTargets(std::vector<Target>& targets) {
    targets.push_back({"content", RunContent, ContentSeeds});
    targets.push_back({"strings", RunStrings, StringsSeeds});
}

} // namespace Fuzz
