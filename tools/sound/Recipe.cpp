/*
 * Turns a folder of recipe text into a Recipes value, stopping at the first fault with a message
 * in `error`. ReadRecipes reads the instruments first, because notes are checked against them by
 * name, then passes the folder, and after it each language folder, to ReadFolder. Lines cuts a
 * file into words, and the parsers rely on getting at least one word from it. A bank file and the
 * sounds inside it share one Lines, so the sound reader must stop exactly at its "end".
 */
#include "sound/Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace SoundRecipe {
namespace {

using Words = std::vector<std::string>;

// Reads a file line by line into words, keeping the line number for messages.
class Lines {
public:
    explicit Lines(const std::filesystem::path& path) : m_name(path.filename().string()), m_in(path) {}
    bool Opened() const { return static_cast<bool>(m_in); }
    // Gives the words of the next line that has any, so callers may read words[0] without a check.
    // False means that nothing more can be read.
    bool Next(Words& words) {
        std::string line;
        while (std::getline(m_in, line)) {
            // Skipped lines count too, so the number in a message is the one an editor shows.
            ++m_line;
            // A comment starts with a "#" that begins a word; inside a word it is a sharp, as in F#4.
            for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
                if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
                    // "note 0 bell F#4 0.5 # soft" keeps its first "#", which follows an F, and is
                    // cut at the second, which follows a blank.
                    line.resize(at);
                    break;
                }
            std::istringstream split(line);
            words.clear();
            for (std::string w; split >> w;)
                words.push_back(w);
            if (!words.empty())
                return true;
        }
        return false;
    }
    // Names the line last read, so a block that wants its first line must ask before it reads on.
    std::string Where() const { return m_name + ":" + std::to_string(m_line); }
    bool Fail(std::string& error, const std::string& why) const {
        error = Where() + ": " + why;
        return false;
    }

private:
    std::string m_name;
    std::ifstream m_in;
    int m_line = 0;
};

// strtod stops at the first character it cannot use, so the word passes only when that is its end:
// "1.5" does, "1.5s" and an empty word do not, nor do "inf" and "nan". `out` is written even when
// the answer is false.
bool Number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && !word.empty() && std::isfinite(out);
}

// Base 0 takes decimal and hexadecimal (0x1F is 31), and a leading zero means octal, so 010 is 8.
// The value in `out` counts only when the answer is true.
bool Id(const std::string& word, uint32_t& out) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(word.c_str(), &end, 0);
    out = static_cast<uint32_t>(v);
    return end && *end == '\0' && !word.empty() && v <= 0xffffffffull;
}

// Reads the numbers of words[from..] into the given places; false when one is missing or is not a number.
bool Numbers(const Words& w, size_t from, std::initializer_list<double*> out) {
    // Extra words are let through, so callers that need an exact count test it themselves.
    if (w.size() < from + out.size())
        return false;
    size_t i = from;
    for (double* p : out)
        if (!Number(w[i++], *p))
            return false;
    return true;
}

// Each "partial" line adds a partial, while a repeated line of another kind replaces the earlier
// value.
bool InstrumentLine(const Words& w, Instrument& in) {
    const std::string& key = w[0];
    if (key == "partial") {
        Partial p;
        if (w.size() != 4 || !Numbers(w, 1, {&p.ratio, &p.amplitude, &p.decay}) || p.ratio <= 0 || p.decay < 0)
            return false;
        in.partials.push_back(p);
        return true;
    }
    if (key == "mallet")
        return w.size() == 4 && Numbers(w, 1, {&in.malletLevel, &in.malletDecay, &in.malletCutoff}) &&
               in.malletDecay > 0 && in.malletCutoff > 0;
    // A key that fits no field leaves null, and the test below then refuses the line before the
    // pointer is used.
    double* field = key == "attack"       ? &in.attack
                    : key == "release"    ? &in.release
                    : key == "detune"     ? &in.detune
                    : key == "brightness" ? &in.brightness
                    : key == "pitchdecay" ? &in.pitchDecay
                                          : nullptr;
    return field && w.size() == 2 && Number(w[1], *field) && *field >= 0;
}

bool ReadInstruments(const std::filesystem::path& path, Recipes& out, std::string& error) {
    Lines lines(path);
    if (!lines.Opened()) {
        error = path.filename().string() + ": cannot be read";
        return false;
    }
    Words w;
    while (lines.Next(w)) {
        if (w[0] != "instrument" || w.size() != 2)
            return lines.Fail(error, "expected: instrument NAME");
        Instrument in;
        in.name = w[1];
        bool ended = false;
        // `ended` is tested first, so the line after "end" is left for the outer loop, which
        // expects an "instrument" there.
        while (!ended && lines.Next(w)) {
            ended = w[0] == "end";
            if (!ended && !InstrumentLine(w, in))
                return lines.Fail(error, "cannot read '" + w[0] + "' of instrument " + in.name);
        }
        // The loop also stops when the file runs out; `ended` tells the two cases apart.
        if (!ended || in.partials.empty())
            return lines.Fail(error, "instrument " + in.name + " needs partials and an end");
        // emplace keeps an existing entry and reports false, which is how a second definition is
        // found.
        if (!out.instruments.emplace(in.name, in).second)
            return lines.Fail(error, "instrument " + in.name + " is defined twice");
    }
    return true;
}

// note T INSTR PITCH VEL | hold T LEN INSTR PITCH... VEL | strum T GAP INSTR PITCH... VEL
// | scatter T SPAN COUNT SEED INSTR PITCH... VEL
bool NoteLine(const Words& w, double pan, std::vector<Note>& notes, std::string& why) {
    // The whole line is checked before the first note is added, so a refused line leaves `notes`
    // as it was.
    const std::string& key = w[0];
    // The index of the first pitch; the instrument stands just before it.
    const size_t head = key == "note" ? 3 : key == "hold" || key == "strum" ? 4 : key == "scatter" ? 6 : 0;
    // At least one pitch and the velocity must follow the instrument. "strum 0 0.1 bell C4 E4 G4
    // 0.8" has 8 words and a head of 4: the instrument is word 3, the pitches are words 4 to 6 and
    // the velocity is word 7.
    if (head == 0 || w.size() < head + 2) {
        why = "expected a note, hold, strum or scatter line";
        return false;
    }
    double time = 0, arg = 0, count = 0, seed = 0, velocity = 0;
    if (!Number(w[1], time) || time < 0 || (head >= 4 && (!Number(w[2], arg) || arg < 0)) ||
        (head == 6 && (!Numbers(w, 3, {&count, &seed}) || count < 1)) || !Number(w.back(), velocity) || velocity <= 0 ||
        velocity > 1) {
        why = "a time, length or velocity is not a number in range";
        return false;
    }
    std::vector<double> pitches;
    for (size_t i = head; i + 1 < w.size(); ++i) {
        double hz = 0;
        if (!NoteFrequency(w[i], hz)) {
            why = "'" + w[i] + "' is not a note";
            return false;
        }
        pitches.push_back(hz);
    }
    const std::string& instrument = w[head - 1];
    // A scatter plays COUNT notes, with any fraction dropped, however many pitches it has. The
    // other kinds play one note for each pitch, so "note" and "hold" can give chords.
    const int n = key == "scatter" ? static_cast<int>(count) : static_cast<int>(pitches.size());
    // The scatter's notes fall at times and pitches drawn from a small generator of its own seed, so that a recipe
    // always sounds the same.
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
    // A xorshift step whose remainder gives 0 to 0.9999. As it never reaches 1, the pitch index
    // stays inside the list: with 4 pitches the largest is 3.9996, cut to 3.
    auto draw = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state % 10000) / 10000.0;
    };
    // The strum "strum 0 0.1 bell C4 E4 G4 0.8" gives notes at 0, 0.1 and 0.2.
    for (int i = 0; i < n; ++i) {
        // The index wraps because a scatter may have more notes than pitches; its pitch is drawn
        // afresh below.
        Note note{time, 0, instrument, pitches[static_cast<size_t>(i) % pitches.size()], velocity, pan};
        if (key == "hold")
            note.length = arg;
        else if (key == "strum")
            note.time = time + arg * i;
        else if (key == "scatter") {
            // The draws must stay in this order, time, pitch, velocity: each moves the generator
            // on, so another order would change how a recipe sounds. A velocity of 0.8 comes out
            // between 0.56 and just under 0.8.
            note.time = time + arg * draw();
            note.frequency = pitches[static_cast<size_t>(draw() * pitches.size()) % pitches.size()];
            note.velocity = velocity * (0.7 + 0.3 * draw());
        }
        notes.push_back(note);
    }
    return true;
}

bool CheckInstruments(const Recipes& r, const std::vector<Note>& notes, std::string& why) {
    for (const Note& n : notes)
        if (!r.instruments.count(n.instrument)) {
            why = "no instrument " + n.instrument;
            return false;
        }
    return true;
}

bool ReadMusic(const std::filesystem::path& path, Recipes& out, std::string& error) {
    Lines lines(path);
    Words w;
    // A file that cannot be opened fails here too, since Next then gives no line.
    if (!lines.Next(w) || w[0] != "music" || w.size() != 3)
        return lines.Fail(error, "expected: music NAME EVENT-ID");
    Music m;
    m.name = w[1];
    m.where = lines.Where();
    if (!Id(w[2], m.event))
        return lines.Fail(error, "the event id is not a number");
    // `pan` holds for the note lines below it until the next "pan" line. `media` and `beats` start
    // at 0, which their own lines refuse, so a 0 after the loop means the line was missing.
    double pan = 0, media = 0, beats = 0;
    bool ended = false;
    while (!ended && lines.Next(w)) {
        std::string why;
        if ((ended = w[0] == "end"))
            continue;
        // A first word that is no setting goes to NoteLine. Only NoteLine fills `why`, so an empty
        // `why` below means that a setting was refused, and the message names its key.
        const bool ok = w[0] == "media"    ? w.size() == 2 && Number(w[1], media) && media >= 1
                        : w[0] == "tempo"  ? w.size() == 2 && Number(w[1], m.tempo) && m.tempo >= 20
                        : w[0] == "beats"  ? w.size() == 2 && Number(w[1], beats) && beats >= 1
                        : w[0] == "fade"   ? w.size() == 2 && Number(w[1], m.fade) && m.fade >= 0
                        : w[0] == "level"  ? w.size() == 2 && Number(w[1], m.level)
                        : w[0] == "reverb" ? w.size() == 2 && Number(w[1], m.reverb) && m.reverb <= 1
                        : w[0] == "pan"    ? w.size() == 2 && Number(w[1], pan) && std::fabs(pan) <= 1
                                           : NoteLine(w, pan, m.notes, why);
        if (!ok)
            return lines.Fail(error, why.empty() ? "cannot read '" + w[0] + "'" : why);
    }
    m.media = static_cast<uint32_t>(media);
    m.beats = static_cast<int>(beats);
    std::string why;
    if (!ended || m.media == 0 || m.beats == 0 || m.notes.empty())
        return lines.Fail(error, "music " + m.name + " needs media, beats, notes and an end");
    // Checked once for the whole piece, so the message gives the last line read, not the line of
    // the note.
    if (!CheckInstruments(out, m.notes, why))
        return lines.Fail(error, why);
    if (!out.music.emplace(m.name, m).second)
        return lines.Fail(error, "music " + m.name + " is defined twice");
    return true;
}

// `head` is the "sound" line, already read by ReadBankFile, which goes on with the same reader
// just past this block's "end".
bool ReadEffect(Lines& lines, const Words& head, Recipes& out, std::string& error) {
    Effect e;
    if (head.size() != 3 || !Id(head[2], e.event))
        return lines.Fail(error, "expected: sound NAME EVENT-ID");
    e.name = head[1];
    e.where = lines.Where();
    Words w;
    bool ended = false;
    while (!ended && lines.Next(w)) {
        std::string why;
        if ((ended = w[0] == "end"))
            continue;
        // The instruments are checked after each note line, so an unknown one is reported at its
        // own line.
        const bool ok = w[0] == "level"    ? w.size() == 2 && Number(w[1], e.level) && std::fabs(e.level) <= 12
                        : w[0] == "reverb" ? w.size() == 2 && Number(w[1], e.reverb) && e.reverb <= 1
                                           : NoteLine(w, 0, e.notes, why) && CheckInstruments(out, e.notes, why);
        if (!ok)
            return lines.Fail(error, why.empty() ? "cannot read '" + w[0] + "'" : why);
    }
    if (!ended || e.notes.empty())
        return lines.Fail(error, "sound " + e.name + " needs notes and an end");
    // Effects of all banks in the folder share one map, so a sound's name may appear in only one
    // of them.
    if (!out.effects.emplace(e.name, e).second)
        return lines.Fail(error, "sound " + e.name + " is defined twice");
    out.banks.back().effects.push_back(e.name);
    return true;
}

bool SwitchLine(const Words& w, Bank& bank) {
    uint32_t id = 0;
    if (w.size() < 3 || !Id(w[1], id))
        return false;
    // "switch 7 mute music" looks up "mute music", and "switch 7 pause" looks up "pause".
    const std::string what = w[2] + (w.size() == 4 ? " " + w[3] : "");
    static const std::map<std::string, Switch> kinds = {{"mute effects", Switch::MuteEffects},
                                                        {"unmute effects", Switch::UnmuteEffects},
                                                        {"mute music", Switch::MuteMusic},
                                                        {"unmute music", Switch::UnmuteMusic},
                                                        {"pause", Switch::Pause},
                                                        {"resume", Switch::Resume}};
    auto it = kinds.find(what);
    if (it == kinds.end())
        return false;
    bank.switches.emplace_back(id, it->second);
    return true;
}

bool ReadBankFile(const std::filesystem::path& path, Recipes& out, std::string& error) {
    Lines lines(path);
    Words w;
    Bank bank;
    if (!lines.Next(w) || w[0] != "bank" || w.size() != 3 || !Id(w[2], bank.id))
        return lines.Fail(error, "expected: bank NAME ID");
    bank.name = w[1];
    // Added before its lines are read, because ReadEffect lists each sound under the last bank.
    out.banks.push_back(bank);
    while (lines.Next(w)) {
        Bank& b = out.banks.back();
        if (w[0] == "sound") {
            if (!ReadEffect(lines, w, out, error))
                return false;
        } else if (w[0] == "switch") {
            if (!SwitchLine(w, b))
                return lines.Fail(error, "expected: switch ID mute|unmute effects|music, or pause, or resume");
        } else if (w[0] == "music" && (w.size() == 2 || (w.size() == 3 && w[2] == "localised"))) {
            // Only the name is kept; ReadFolder checks that the piece exists once all files of the
            // folder are read.
            b.music.push_back({w[1], w.size() == 3});
        } else {
            return lines.Fail(error, "expected a sound, switch or music line");
        }
    }
    return true;
}

} // namespace

// Takes a letter from A to G, at most one sharp or flat, and one octave digit from 0 to 8. `hz` is
// left alone when the answer is false.
bool NoteFrequency(const std::string& name, double& hz) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b')
        semitone += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return false;
    // "F#5" has semitone 5 + 1 = 6, so 12 * 6 + 6 = 78, nine above the 69 of A4, which gives about
    // 740 Hz. "Cb4" gives 59, the same as "B3".
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

namespace {

// The banks and music of one folder, with the instruments already in `out`.
bool ReadFolder(const std::filesystem::path& folder, Recipes& out, std::string& error,
                std::vector<std::filesystem::path>* languages) {
    std::vector<std::filesystem::path> banks, music;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Folders are gathered only when `languages` is given, so a folder inside a language
        // folder is passed over.
        if (entry.path().extension() == ".bank")
            banks.push_back(entry.path());
        else if (entry.path().extension() == ".music")
            music.push_back(entry.path());
        else if (languages && entry.is_directory())
            languages->push_back(entry.path());
    }
    // Sorted, so that the banks come out the same whatever order the folder lists them in.
    std::sort(banks.begin(), banks.end());
    std::sort(music.begin(), music.end());
    for (const auto& p : music)
        if (!ReadMusic(p, out, error))
            return false;
    for (const auto& p : banks)
        if (!ReadBankFile(p, out, error))
            return false;
    // Looks only in this folder's music, so a bank of a language needs the piece among that
    // language's own files, even when the common folder has it.
    for (const Bank& b : out.banks)
        for (const Bank::MusicUse& use : b.music)
            if (!out.music.count(use.name)) {
                error = b.name + ": no music " + use.name;
                return false;
            }
    return true;
}

} // namespace

bool ReadRecipes(const std::filesystem::path& folder, Recipes& out, std::string& error) {
    // Drops what `out` held, so names from an earlier read cannot count as defined twice.
    out = Recipes{};
    if (!ReadInstruments(folder / "instruments.txt", out, error))
        return false;
    std::vector<std::filesystem::path> languages;
    if (!ReadFolder(folder, out, error, &languages))
        return false;
    for (const auto& path : languages) {
        Recipes& language = out.languages[path.filename().string()];
        // Must be in place before ReadFolder, which checks the language's notes against them.
        language.instruments = out.instruments;
        if (!ReadFolder(path, language, error, nullptr)) {
            // Messages carry only the file name, so the folder goes in front, as in
            // "fr/main.bank:12: ...".
            error.insert(0, path.filename().string() + "/");
            return false;
        }
    }
    return true;
}

} // namespace SoundRecipe
