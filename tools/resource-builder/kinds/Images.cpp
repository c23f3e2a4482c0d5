// "name WIDTHxHEIGHT style options + style options ..." becomes a PNG.

#include "Pack.h"
#include "styles/Style.h"

namespace builder {
namespace {

std::vector<Job> planImages(const std::vector<fs::path>& files) {
    std::vector<Job> jobs;
    for (const fs::path& file : files) {
        const fs::path folder = file.parent_path();
        for (const Line& line : readManifest(file)) {
            std::string recipe = line.text;
            for (const std::string& word : line.words) {
                if (!word.starts_with("file=")) continue;
                // The contents of a used file join the recipe, so that editing it remakes the
                // image though the manifest line is unchanged. A name that is no regular file adds
                // nothing.
                if (const fs::path used = folder / word.substr(5); fs::is_regular_file(used)) recipe += readFile(used);
            }
            // Line and folder are captured by copy, since the job runs after these loops have
            // ended.
            jobs.push_back({line.words[0], line.origin, recipe, [=] { return drawImage(line, folder).png(); }});
        }
    }
    return jobs;
}

const Kind IMAGES("images.txt", planImages);

}  // namespace
}  // namespace builder
