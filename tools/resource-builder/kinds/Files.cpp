// A feature's files/ folder is copied as it is, except that X.plist.json becomes the property list X.plist.

#include "Documents.h"
#include "Pack.h"

namespace builder {
namespace {

std::vector<Job> planFiles(const std::vector<fs::path>& folders) {
    std::vector<Job> jobs;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : filesBelow(folder)) {
            fs::path name = file.lexically_relative(folder);
            const bool converted = name.string().ends_with(".plist.json");
            if (converted) name.replace_extension();
            const std::string bytes = readFile(file);
            jobs.push_back({name, file, (converted ? "converted " : "copied ") + bytes,
                            [=] { return converted ? propertyListText(parseJson(bytes)) : bytes; }});
        }
    }
    return jobs;
}

const Kind FILES("/files", planFiles);

}  // namespace
}  // namespace builder
