#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/ProgramRunner.h"

namespace nimbra::testing {

// A headless browser (Debian's chromium) driven through chromedriver on 127.0.0.1: a
// fresh profile in `profileDirectory`, no network of its own besides the pages it is
// sent to. The session and the browser end with the object.
class BrowserSession {
public:
    // The reason the browser cannot be had here, for a test to skip with; empty when it can.
    static std::string missingReason();

    explicit BrowserSession(const std::filesystem::path& workDirectory);
    ~BrowserSession();
    BrowserSession(const BrowserSession&) = delete;
    BrowserSession& operator=(const BrowserSession&) = delete;

    // Empty when the browser started, otherwise what went wrong.
    const std::string& problem() const { return problem_; }

    bool navigate(const std::string& url);
    // The string a script's `return` gives (the script returns a string), no value on an error.
    std::optional<std::string> evaluate(const std::string& script);
    // The page as the browser shows it, as PNG bytes.
    std::optional<std::string> screenshot();

private:
    std::optional<std::string> exchange(const std::string& method, const std::string& path, const std::string& body);

    std::unique_ptr<BackgroundRun> driver_;
    int port_ = 0;
    std::string session_;
    std::string problem_;
};

// The value of a JSON string (escapes undone) that follows `"key":` in `json`.
std::optional<std::string> jsonStringAfter(const std::string& json, const std::string& key);

}  // namespace nimbra::testing
