#pragma once

#include <string>

namespace practice {

/// The answer to an HTTP request.
struct Page {
    std::string body;
    std::string contentType = "text/html; charset=utf-8";
    int status = 200;

    static Page notFound();
    /// The file `name` below `folder`; not found when it is missing or the name leads out of the folder.
    static Page file(const std::string& folder, const std::string& name);
};

}  // namespace practice
