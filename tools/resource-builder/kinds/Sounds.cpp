// "name voice options + voice options ..." becomes an MP3.

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "Manifest.h"
#include "Pack.h"

namespace builder {
namespace {

constexpr int RATE = 32000;
constexpr double TURN = 2 * std::numbers::pi;
constexpr double EFFECT_PEAK = 0.35;
constexpr double MUSIC_PEAK = 0.22;
// Bounds the memory of a track: 120 seconds at 32000 samples are 3,840,000 floats before the room
// is added.
constexpr double LONGEST_SECONDS = 120;

using Samples = std::vector<float>;

struct Overtone {
    // Multiplies the pitch of the note. Two close ratios beat against each other: 1 and 1.004 at
    // A3, 220 Hz, swell about 0.9 times a second.
    double ratio;
    double level;
};

struct Voice {
    std::string_view name;
    std::vector<Overtone> overtones;
    double noise;   ///< Level of the noise that is filtered around the pitch.
    // Has to be above zero, because `play` divides by it.
    double attack;  ///< Share of the length spent swelling.
    double decay;   ///< Overtones die faster than this, by their ratio.
    double slide;   ///< Semitones travelled over the length.
    // In seconds, used when the manifest gives no length.
    double length;
    std::string_view note;
};

// A slide is spread over the whole note: zap falls by 24 semitones, from A5 at 880 Hz to 220 Hz. A
// voice without overtones, like whoosh, is noise alone.
const Voice VOICES[] = {
    {"bell", {{1, 1}, {2, 0.35}, {3.01, 0.16}, {4.2, 0.08}}, 0, 0.004, 4, 0, 0.9, "E5"},
    {"pluck", {{1, 1}, {2, 0.45}, {3, 0.22}, {4, 0.1}}, 0, 0.008, 4.5, 0, 0.5, "A4"},
    {"flute", {{1, 1}, {2, 0.18}, {3, 0.06}}, 0.02, 0.15, 0.8, 0, 0.5, "A4"},
    {"horn", {{1, 1}, {2, 0.7}, {3, 0.5}, {4, 0.3}, {5, 0.15}}, 0, 0.08, 0.7, 0, 0.45, "C4"},
    {"pad", {{1, 1}, {1.004, 0.7}, {2.003, 0.3}, {3, 0.08}}, 0, 0.35, 0.3, 0, 1.2, "A3"},
    {"clang", {{1, 1}, {1.47, 0.7}, {2.09, 0.6}, {2.56, 0.4}, {3.9, 0.25}}, 0.3, 0.002, 6, 0, 0.4, "A5"},
    {"blip", {{1, 1}, {2, 0.15}}, 0, 0.03, 3, 5, 0.09, "E5"},
    {"zap", {{1, 1}, {2, 0.5}, {3, 0.33}, {5, 0.2}}, 0.5, 0.01, 3, -24, 0.3, "A5"},
    {"thud", {{1, 1}, {1.6, 0.3}}, 0.6, 0.006, 5, -14, 0.28, "D3"},
    {"whoosh", {}, 1, 0.4, 1, 18, 0.4, "A4"},
    {"rumble", {{0.5, 0.3}}, 1.5, 0.05, 3, -12, 0.8, "A3"},
};

struct Note {
    double pitch = 0;  ///< Semitones above A4.
    double start = 0;
    double length = 0;
    double volume = 0;
    // Added to the slide of the voice.
    double slide = 0;
};

/// "C4", "F#5", "Bb3".
double pitchOf(const std::string& note) {
    // A letter's place in this string is its distance from C in semitones: E is at 4, F at 5, A at
    // 9. An empty note reads as a zero character and is refused.
    const size_t step = std::string_view("C D EF G A B").find(note[0]);
    if (step == std::string::npos || note.size() < 2) throw Error("'" + note + "' is not a note");
    const int accidental = (note[1] == '#') - (note[1] == 'b');
    // Subtracting 9 counts from A instead of C. Bb3 gives 11 - 9 - 1 - 12 = -11, which is about
    // 233 Hz.
    return static_cast<double>(step) - 9 + accidental + 12 * (toNumber(note.substr(accidental ? 2 : 1)) - 4);
}

// Adds one note to what the track already holds and lengthens the track if needed. Only voices
// with noise draw random numbers, so the order of such notes affects the result.
void play(Samples& track, const Voice& voice, const Note& note, Random& random) {
    // Has to come before the conversions below, which are undefined for negative numbers.
    if (note.start < 0 || note.length <= 0 || note.start + note.length > LONGEST_SECONDS) {
        throw Error("a note lies outside the track");
    }
    const auto first = static_cast<size_t>(note.start * RATE);
    const auto count = static_cast<size_t>(note.length * RATE);
    track.resize(std::max(track.size(), first + count));

    std::vector<Overtone> overtones = voice.overtones;
    std::vector<double> fades;
    fades.reserve(overtones.size());
    // Factors per sample that multiply up over the note. With the common `fade`, bell's decay of 4
    // leaves ratio 1 at exp(-4), about 0.018 of its level, and ratio 2 at exp(-5.6), about 0.004.
    for (const Overtone& overtone : overtones) fades.push_back(std::exp(-voice.decay * 0.4 * overtone.ratio / count));
    const double glide = std::exp2((voice.slide + note.slide) / 12 / count);
    const double fade = std::exp(-voice.decay * 0.6 / count);
    // Radians per sample; A4 gives about 0.086.
    double speed = TURN * 440 * std::exp2(note.pitch / 12) / RATE;
    double phase = 0, level = note.volume, low = 0, band = 0;
    // The phase is summed up step by step rather than computed from `i`, so it stays continuous
    // while the pitch glides.
    for (size_t i = 0; i < count; ++i, phase += speed, speed *= glide, level *= fade) {
        double sample = 0;
        for (size_t k = 0; k < overtones.size(); ++k) {
            sample += (overtones[k].level *= fades[k]) * std::sin(phase * overtones[k].ratio);
        }
        if (voice.noise > 0) {
            // `low` and `band` are the memory of a filter that passes noise around the pitch. Such
            // a filter runs away when its cutoff is too high, hence the cap.
            const double cutoff = std::min(speed, 0.9);
            low += cutoff * band;
            band += cutoff * (random.between(-1, 1) - low - 0.8 * band);
            // A low cutoff lets less noise through; the root evens out the loudness.
            sample += voice.noise * band / std::sqrt(cutoff);
        }
        const double progress = static_cast<double>(i) / count;
        // Rises from 0 during the attack and falls to 0 over the last quarter, where 4 * (1 -
        // progress) drops below 1. Starting and ending near zero avoids clicks.
        track[first + i] +=
            static_cast<float>(sample * level * std::min({progress / voice.attack, 1.0, 4 * (1 - progress)}));
    }
}

// "C4/E4 - G4" plays two notes together, rests for a step and plays G4 at 0.18 seconds with the
// default step. Steps do not depend on length, so notes may ring over each other.
void addNotes(Samples& track, const Layer& layer, Random& random) {
    const Voice& voice = lookUp(VOICES, layer.name, "voice");
    layer.allowOnly("notes step length at volume slide");
    Note note{0, layer.number("at", 0), layer.number("length", voice.length), layer.number("volume", 1),
              layer.number("slide", 0)};
    for (const std::string& chord : split(layer.text("notes", voice.note), ' ')) {
        for (const std::string& name : split(chord, '/')) {
            // A rest still moves the start on, and so does a doubled blank.
            if (name.empty() || name == "-") continue;
            note.pitch = pitchOf(name);
            play(track, voice, note, random);
        }
        note.start += layer.number("step", 0.09);
    }
}

/// Root, third and fifth of "Am" or "F#", around the third octave.
std::vector<double> chordOf(const std::string& name) {
    const bool minor = name.ends_with('m');
    double root = pitchOf(name.substr(0, name.size() - minor) + "3");
    // A3 moves down to A2 while G3 stays, which keeps the roots of different chords close
    // together.
    if (root > pitchOf("G3")) root -= 12;
    return {root, root + (minor ? 3 : 4), root + 7};
}

/// Plays the chords twice, a bar each, with a tune over the second round. Returns the length of the loop in samples.
size_t addMusic(Samples& track, const Layer& layer, Random& random) {
    layer.allowOnly("chords tempo lead drums");
    const std::vector<std::string> chords = split(layer.text("chords", "Am F C G"), ' ');
    // Seconds per beat: a tempo of 76 gives about 0.79. The lower limit of 1 keeps zero and
    // negative tempos out of the division.
    const double beat = 60 / std::max(layer.number("tempo", 76), 1.0);
    const double drums = layer.number("drums", 0);
    const Voice& lead = lookUp(VOICES, layer.text("lead", "flute"), "voice");
    const auto add = [&](std::string_view voice, Note note) {
        play(track, lookUp(VOICES, voice, "voice"), note, random);
    };
    constexpr int ARPEGGIO[] = {0, 2, 3, 4, 5, 4, 3, 2};
    // Beats per note; every row adds up to the four beats of a bar.
    const std::vector<double> RHYTHMS[] = {{1.5, 0.5, 2}, {1, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}};

    int tune = 4;
    for (size_t bar = 0; bar < 2 * chords.size(); ++bar) {
        const std::vector<double> chord = chordOf(chords[bar % chords.size()]);
        // Counts chord tones upwards through the octaves: step 4 is the third, one octave up.
        const auto tone = [&](int step) {
            const int octave = step / 3;
            return chord[step % 3] + 12 * octave;
        };
        const double start = 4 * beat * bar;
        // Five beats in a bar of four, so that the chords overlap; the last one rings past the
        // loop's end.
        for (int step : {0, 2, 4}) add("pad", {tone(step), start, 5 * beat, 0.16});
        add("pluck", {tone(0) - 12, start, 4 * beat, 0.5});
        for (int i = 0; i < 8; ++i) {
            add("pluck", {tone(ARPEGGIO[i]), start + i * beat / 2, 2 * beat, i % 2 ? 0.2 : 0.28});
            // The drum falls on eighths 0, 3, 4 and 7, with 0 and 4 louder and lower.
            if (drums > 0 && (i % 4 == 0 || i == 3 || i == 7)) {
                add("thud", {pitchOf(i % 4 ? "D3" : "A2"), start + i * beat / 2, 0.3, drums * (i % 4 ? 0.4 : 0.8)});
            }
        }
        if (bar < chords.size()) continue;
        double at = start;
        for (double beats : RHYTHMS[random.below(std::size(RHYTHMS))]) {
            // Walks one chord tone at a time between 3 and 6, turning back at either end. A random
            // number is drawn only at 4 and 5, where both ways are open.
            tune += tune >= 6 || (tune > 3 && random.below(2)) ? -1 : 1;
            play(track, lead, {tone(tune), at, 1.15 * beats * beat, 0.3}, random);
            at += beats * beat;
        }
    }
    // Two rounds of four beats per chord. Four chords at tempo 76 last about 25.3 seconds.
    return static_cast<size_t>(8 * beat * chords.size() * RATE);
}

void addRoom(Samples& track) {
    // The echoes are taken from this copy, so they do not echo one another.
    const Samples dry = track;
    // Room for the longest delay: 0.239 seconds are 7648 samples, and 8000 are added. A delay
    // above a quarter of a second would need more.
    track.resize(dry.size() + RATE / 4);
    float level = 0.2F;
    for (double delay : {0.043, 0.079, 0.127, 0.181, 0.239}) {
        const auto offset = static_cast<size_t>(delay * RATE);
        for (size_t i = 0; i < dry.size(); ++i) track[i + offset] += level * dry[i];
        level *= -0.65F;
    }
}

/// What rings past the end of a loop is heard over its start.
void wrapAround(Samples& track, size_t length) {
    // `length` must not be zero. The remainder also folds a tail that is longer than the loop
    // itself.
    for (size_t i = length; i < track.size(); ++i) track[i % length] += track[i];
    track.resize(length);
}

void normalise(Samples& track, double peak) {
    // The tiny start value keeps a silent track from dividing by zero.
    float loudest = 1e-6F;
    for (float sample : track) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : track) sample *= static_cast<float>(peak) / loudest;
}

std::string mp3Of(const Samples& track) {
    // The encoder fills global tables while it is set up.
    static std::mutex mutex;
    // Held until the function returns, so encoding runs one sound at a time, while the samples are
    // still computed in parallel.
    const std::lock_guard lock(mutex);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), RATE);
    lame_set_num_channels(lame.get(), 1);
    lame_set_brate(lame.get(), 64);
    lame_set_quality(lame.get(), 7);
    // That tag would be a first frame to be filled in after encoding, which a plain run of bytes
    // has no step for.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw Error("cannot set up the MP3 encoder");

    std::vector<unsigned char> bytes(track.size() * 5 / 4 + 16384);
    const int room = static_cast<int>(bytes.size());
    const int body = lame_encode_buffer_ieee_float(lame.get(), track.data(), track.data(),
                                                   static_cast<int>(track.size()), bytes.data(), room);
    // The encoder holds back its last samples until it is flushed. After a failure `body` is
    // negative and must not be used as an offset.
    const int tail = body < 0 ? -1 : lame_encode_flush(lame.get(), bytes.data() + body, room - body);
    if (tail < 0) throw Error("cannot encode the MP3");
    return {bytes.begin(), bytes.begin() + body + tail};
}

std::string soundOf(const Line& line) {
    // Seeded with the sound's name, so a sound comes out the same on every run, and renaming it
    // changes its noise and tune. The layers draw from this one generator in turn.
    Random random(line.words[0]);
    Samples track;
    size_t loop = 0;
    for (const Layer& layer : line.layers(1)) {
        if (layer.name == "music") {
            loop = addMusic(track, layer, random);
        } else {
            addNotes(track, layer, random);
        }
    }
    // The order matters: the echoes must exist before the loop's end is folded over its start, and
    // both add to the peaks that are levelled last.
    addRoom(track);
    if (loop > 0) wrapAround(track, loop);
    normalise(track, loop > 0 ? MUSIC_PEAK : EFFECT_PEAK);
    return mp3Of(track);
}

std::vector<Job> planSounds(const std::vector<fs::path>& files) {
    std::vector<Job> jobs;
    for (const fs::path& file : files) {
        for (const Line& line : readManifest(file)) {
            // The line is the whole recipe, since a sound reads no other source.
            jobs.push_back({line.words[0], line.origin, line.text, [=] { return soundOf(line); }});
        }
    }
    return jobs;
}

const Kind SOUNDS("sounds.txt", planSounds);

}  // namespace
}  // namespace builder
