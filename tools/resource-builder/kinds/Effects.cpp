// "name.plist preset options" becomes a particle file, and "name preset options + preset options ..." the numbered
// files name_0.plist, name_1.plist ... of a group.

#include <cmath>
#include <cstdio>

#include "Documents.h"
#include "Manifest.h"
#include "Pack.h"
#include "paint/Colour.h"

namespace builder {
namespace {

/// A preset is the settings of a particle file, written as options; "mean~spread" gives both of a varying one.
struct Preset {
    std::string_view name;
    // Settings are parted by exactly one blank, as `withPreset` splits there and expects a "=" in
    // every piece. A text that runs over several literals therefore needs the blank at the end of
    // a literal.
    std::string_view settings;
};

// These values only fill gaps. "burst speed=100" keeps count=26, but its speed becomes 100 without
// the preset's spread of 70, because an option is replaced as a whole.
const Preset PRESETS[] = {
    // These end by themselves.
    {"flash", "image=dot count=2 life=0.3 startSize=70 endSize=110"},
    {"ring", "image=ring count=1 life=0.4 startSize=16 endSize=110"},
    {"sigil", "image=sigil count=1 life=0.6 startSize=60 endSize=95 spin=120 fadeIn=0.25"},
    {"emblem", "image=plus count=1 life=0.6 startSize=36 endSize=58 fadeIn=0.15"},
    {"slash", "image=streak count=2 life=0.25 startSize=80 endSize=130 rotation=-40~6"},
    {"burst", "image=dot count=26 life=0.45~0.1 angle=0~180 speed=170~70 drag=4 startSize=18~6 endSize=4"},
    {"sparks",
     "image=streak count=18 life=0.35~0.1 angle=0~180 speed=220~80 drag=4 startSize=26~8 endSize=8 aligned=1"},
    {"stars", "image=star count=14 life=0.6~0.15 angle=0~180 speed=110~50 drag=3 startSize=20~6 endSize=5 spin=0~200"},
    {"shards",
     "image=shard count=16 life=0.55~0.1 angle=90~110 speed=130~50 gravityY=-330 startSize=13~5 endSize=8 "
     "rotation=0~180 spin=0~500 additive=0"},
    {"smoke",
     "image=dot count=12 life=0.6~0.15 x=0~16 y=0~18 angle=90~90 speed=26~12 startSize=34~8 endSize=62 "
     "fadeIn=0.2 additive=0"},
    {"rise",
     "image=star count=16 duration=0.3 life=0.45~0.1 x=0~28 y=-24~12 angle=90 speed=105~30 startSize=16~5 "
     "endSize=8 fadeIn=0.2"},
    {"rain",
     "image=streak count=18 duration=0.3 life=0.35~0.05 x=0~30 y=52~8 angle=-90 speed=250~40 startSize=30~6 "
     "endSize=24 fadeIn=0.2 aligned=1"},
    {"flames",
     "image=dot count=36 duration=0.3 life=0.4~0.1 x=0~22 y=-22~10 angle=90~10 speed=105~35 startSize=34~8 "
     "endSize=8 fadeIn=0.1"},
    {"swirl",
     "image=dot count=28 duration=0.25 life=0.45 angle=0~180 startRadius=12 endRadius=48 turnRate=520 "
     "startSize=15~4 endSize=5"},
    {"implode",
     "image=dot count=26 duration=0.2 life=0.4 angle=0~180 startRadius=62~10 endRadius=2 turnRate=120 "
     "startSize=7 endSize=17~4 fadeIn=0.4"},
    // These go on for ever.
    {"glow", "image=dot count=3 duration=-1 life=1.8 startSize=60 endSize=84 fadeIn=0.5"},
    {"motes",
     "image=dot count=20 duration=-1 life=3~1 x=0~60 y=0~40 angle=90~30 speed=8~4 startSize=6~3 endSize=3 "
     "fadeIn=0.3"},
    {"twinkle",
     "image=star count=5 duration=-1 life=1~0.3 x=0~24 y=0~24 startSize=13~4 endSize=4 spin=0~60 fadeIn=0.4"},
    {"fire",
     "image=dot count=30 duration=-1 life=0.7~0.2 x=0~9 angle=90~10 speed=45~15 startSize=26~6 endSize=6 "
     "fadeIn=0.1"},
    {"halo",
     "image=dot count=10 duration=-1 life=1.4~0.3 angle=0~180 startRadius=24 endRadius=25 turnRate=80 "
     "startSize=8~2 endSize=3 fadeIn=0.3"},
};

// The "scale" option multiplies these and nothing else. With scale=2, burst's speed=170~70 becomes
// 340 with a spread of 140, while its life stays 0.45, so the effect grows without changing its
// timing.
constexpr std::string_view LENGTHS = "x y speed gravityX gravityY startRadius endRadius startSize endSize";
// Copied unscaled. A numeric setting that is in neither list does not reach the particle file.
constexpr std::string_view OTHER_NUMBERS =
    "count duration life angle drag turnRate rotation spin fadeIn additive aligned";

std::string hexOf(Colour colour) {
    const auto byte = [](double channel) { return static_cast<unsigned>(std::lround(channel * 255)); };
    // "#", eight digits and the closing zero fill the ten characters exactly, which holds for
    // channels from 0 to 1. A channel of 0.5 rounds to 128 and prints as "80".
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b),
                  byte(colour.a));
    return text;
}

// Works on its own copy, so the manifest's layer stays as it was. The check comes first and thus
// covers only options from the manifest, not those of the preset.
Layer withPreset(Layer layer) {
    layer.allowOnly("image tint end scale " + std::string(LENGTHS) + " " + std::string(OTHER_NUMBERS));
    for (const std::string& setting : split(lookUp(PRESETS, layer.name, "effect").settings, ' ')) {
        const auto parts = split(setting, '=');
        // Leaves an option alone that the manifest has already set.
        layer.options.try_emplace(parts[0], parts[1]);
    }
    return layer;
}

// "life=0.45~0.1" becomes the two entries life = 0.45 and lifeSpread = 0.1. Without a "~" no
// spread is written, and an absent option leaves no entry.
void copyNumbers(const Layer& layer, std::string_view keys, double factor, Json::Value& file) {
    for (const std::string& key : split(keys, ' ')) {
        if (!layer.has(key)) continue;
        const auto parts = split(layer.text(key), '~');
        file[key] = toNumber(parts.at(0)) * factor;
        if (parts.size() > 1) file[key + "Spread"] = toNumber(parts[1]) * factor;
    }
}

// Expects a layer that has been through `withPreset`, which supplies the image when the manifest
// names none.
std::string particleFile(const Layer& layer) {
    Json::Value file;
    copyNumbers(layer, LENGTHS, layer.number("scale", 1), file);
    copyNumbers(layer, OTHER_NUMBERS, 1, file);
    const std::string image = layer.text("image");
    // A bare "dot" stands for effect/texture/dot.png; a name that ends in .png is taken as a path
    // of its own.
    file["image"] = image.ends_with(".png") ? image : "effect/texture/" + image + ".png";

    const Colour tint = Colour::parse(layer.text("tint", "white"));
    file["startColor"] = hexOf(tint);
    file["endColor"] = hexOf(layer.has("end") ? Colour::parse(layer.text("end")) : tint.faded(0));
    return propertyListText(file);
}

// "hit burst + ring" gives hit_0.plist and hit_1.plist. A single effect under a name without
// .plist still gets its number, hit_0.plist.
std::vector<Job> planEffects(const std::vector<fs::path>& files) {
    std::vector<Job> jobs;
    for (const fs::path& file : files) {
        for (const Line& line : readManifest(file)) {
            const std::string& name = line.words[0];
            const auto layers = line.layers(1);
            // Thrown while planning, so it stops the whole build, unlike a fault inside a job,
            // which is reported alongside the others.
            if (name.ends_with(".plist") && layers.size() != 1) throw Error(line.origin + ": one file, one effect");
            for (size_t index = 0; index < layers.size(); ++index) {
                const std::string output =
                    name.ends_with(".plist") ? name : name + "_" + std::to_string(index) + ".plist";
                // The recipe holds the whole line, so a change to one effect remakes its group.
                // The presets need no place in it, as the builder's own bytes are part of the key.
                // The job keeps a copy of its layer because it runs after these loops have ended,
                // and an unknown effect name comes to light only then.
                jobs.push_back({output, line.origin, line.text + std::to_string(index),
                                [layer = layers[index]] { return particleFile(withPreset(layer)); }});
            }
        }
    }
    return jobs;
}

// Constructing this constant registers the planner before `main` starts; nothing else refers to
// it.
const Kind EFFECTS("effects.txt", planEffects);

}  // namespace
}  // namespace builder
