/*
 * Drives a headless browser by sending WebDriver requests to a chromedriver process over the
 * loopback interface. The constructor starts the driver, learns its port from its output and opens
 * a session, whose id goes into the path of the later requests. Each request passes through
 * exchange on a connection of its own, and jsonStringAfter picks the wanted string out of the
 * reply without parsing the whole of it. If the start fails, problem_ holds the reason and there
 * is no session to use. The destructor ends the session before it stops the driver.
 */
#include "BrowserSession.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "host/JsonText.h"

namespace nimbra::testing {

namespace fs = std::filesystem;

namespace {

const fs::path kBrowser = "/usr/bin/chromium";
const fs::path kDriver = "/usr/bin/chromedriver";
constexpr auto kStartDeadline = std::chrono::seconds(30);

// Three bytes are enough, as the caller passes at most 0xFFFF, the largest value of four hex
// digits. For example, 0xE9 becomes C3 A9: 0xC0 with the upper bits 3, then 0x80 with the lower
// six bits 0x29.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Whether a response holds its whole body: the driver may keep the connection open after
// it, so the end of its content length counts, not only the end of the connection.
bool complete(const std::string& response) {
    std::size_t end = response.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    static const std::regex kLength("content-length: *([0-9]+)", std::regex::icase);
    std::smatch found;
    std::string head = response.substr(0, end);
    // The 4 steps over the blank line after the head. A chunked response has no content length, so
    // it never counts as complete here and is read until the connection ends.
    return std::regex_search(head, found, kLength) && response.size() >= end + 4 + std::stoul(found[1]);
}

// The body of an HTTP/1.1 response read to its end, chunks joined.
std::optional<std::string> responseBody(const std::string& response) {
    std::size_t end = response.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    std::string head = response.substr(0, end);
    std::string body = response.substr(end + 4);
    // Header names may come in either case. The body was copied out before this and keeps its own.
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head.find("transfer-encoding: chunked") == std::string::npos) return body;
    std::string joined;
    for (std::size_t at = 0;;) {
        std::size_t line = body.find("\r\n", at);
        if (line == std::string::npos) return std::nullopt;
        // A chunk is its size in hex, a line end, the data and another line end; a size line of
        // "1a" announces 26 bytes. Size 0 marks the end, and a response cut off before it gives no
        // body at all.
        std::size_t size = std::stoul(body.substr(at, line - at), nullptr, 16);
        if (size == 0) return joined;
        joined += body.substr(line + 2, size);
        at = line + 2 + size + 2;
    }
}

}  // namespace

// Finds the first place where the key stands in quotes with a colon right after it, at whatever
// depth. Only a string value is returned: null, a number or an object gives nullopt, just as a
// missing key does.
std::optional<std::string> jsonStringAfter(const std::string& json, const std::string& key) {
    std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return std::nullopt;
    // The 3 counts the two quotes around the key and the colon.
    at = json.find_first_not_of(' ', at + key.size() + 3);
    if (at == std::string::npos || json[at] != '"') return std::nullopt;
    std::string value;
    for (++at; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] != '\\') {
            value += json[at];
            continue;
        }
        // Steps over the backslash, so an escaped quote does not end the value.
        char escape = json[++at];
        switch (escape) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'r':
                value += '\r';
                break;
            case 'b':
                value += '\b';
                break;
            case 'f':
                value += '\f';
                break;
            case 'u':
                appendUtf8(value, static_cast<unsigned>(std::stoul(json.substr(at + 1, 4), nullptr, 16)));
                // Skips the four hex digits; the loop's own step then moves to the character after
                // them.
                at += 4;
                break;
            default:
                // A quote, a backslash and a slash stand for themselves once escaped.
                value += escape;
        }
    }
    return value;
}

std::string BrowserSession::missingReason() {
    // The first of the two that cannot be executed is named; an empty result means both can be.
    for (const fs::path& needed : {kBrowser, kDriver})
        if (access(needed.c_str(), X_OK) != 0)
            return needed.string() + " is not installed (Debian's chromium and chromium-driver)";
    return "";
}

BrowserSession::BrowserSession(const fs::path& workDirectory) {
    // Port 0 lets the driver choose a free port, so sessions side by side do not collide. The
    // number is then known only from its output.
    driver_ = std::make_unique<BackgroundRun>(kDriver, workDirectory, std::vector<std::string>{"--port=0"});
    static const std::regex kStarted("started successfully on port ([0-9]+)");
    auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    std::smatch found;
    std::string said;
    while (std::chrono::steady_clock::now() < deadline) {
        said = driver_->outputSoFar();
        // The matches in found point into said, so said must stay unchanged after a match until
        // the port has been read.
        if (std::regex_search(said, found, kStarted)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (found.empty()) {
        problem_ = "chromedriver did not start: " + said + driver_->errorsSoFar();
        return;
    }
    port_ = std::stoi(found[1]);
    // The profile lies in the work directory, apart from the browser data of the user who runs the
    // tests.
    std::string arguments =
        "\"--headless\", \"--disable-gpu\", \"--disable-quic\", \"--no-first-run\", "
        "\"--disable-background-networking\", \"--disable-component-update\", "
        "\"--disable-sync\", \"--window-size=1400,1000\", \"--force-device-scale-factor=1\", "
        "\"--user-data-dir=" +
        (workDirectory / "browser-profile").string() + "\"";
    // The browser's sandbox cannot start as root.
    if (geteuid() == 0) arguments += ", \"--no-sandbox\"";
    std::optional<std::string> reply = exchange(
        "POST", "/session",
        "{\"capabilities\": {\"alwaysMatch\": {\"goog:chromeOptions\": {\"binary\": " + jsonQuoted(kBrowser.string()) +
            ", \"args\": [" + arguments + "]}}}}");
    // An error reply carries no session id, so it ends up in problem_ with its full text.
    std::optional<std::string> session = reply ? jsonStringAfter(*reply, "sessionId") : std::nullopt;
    if (!session) {
        problem_ = "no browser session: " + reply.value_or("no answer");
        return;
    }
    session_ = *session;
}

BrowserSession::~BrowserSession() {
    // The session is ended while the driver can still answer. The driver keeps serving until it is
    // told to stop, hence SIGTERM before finish.
    if (!session_.empty()) exchange("DELETE", "/session/" + session_, "");
    if (!driver_) return;
    kill(driver_->process(), SIGTERM);
    driver_->finish();
}

bool BrowserSession::navigate(const std::string& url) {
    std::optional<std::string> reply =
        exchange("POST", "/session/" + session_ + "/url", "{\"url\": " + jsonQuoted(url) + "}");
    // WebDriver answers a successful navigation with a null value and a failed one with an error
    // object.
    return reply && reply->find("\"value\":null") != std::string::npos;
}

std::optional<std::string> BrowserSession::evaluate(const std::string& script) {
    // The script runs as the body of a function, so it needs a return. Only a string comes back; a
    // number or a boolean has to be turned into one by the script.
    std::optional<std::string> reply = exchange("POST", "/session/" + session_ + "/execute/sync",
                                                "{\"script\": " + jsonQuoted(script) + ", \"args\": []}");
    return reply ? jsonStringAfter(*reply, "value") : std::nullopt;
}

std::optional<std::string> BrowserSession::screenshot() {
    std::optional<std::string> reply = exchange("GET", "/session/" + session_ + "/screenshot", "");
    std::optional<std::string> encoded = reply ? jsonStringAfter(*reply, "value") : std::nullopt;
    if (!encoded) return std::nullopt;
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : *encoded) {
        std::size_t value = kAlphabet.find(c);
        if (value == std::string::npos) continue;  // padding
        // Each base64 character adds six bits, and a byte is taken once eight are there. "TQ=="
        // gives 19 and 16: after two characters there are twelve bits, the upper eight are 77, the
        // letter M, and the four left over are dropped.
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

// One request to the driver, the connection closed after it; the response's body.
std::optional<std::string> BrowserSession::exchange(const std::string& method, const std::string& path,
                                                    const std::string& body) {
    // Without a port the driver never came up, so there is nobody to ask.
    if (port_ == 0) return std::nullopt;
    int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return std::nullopt;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                          "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body;
    std::string response;
    // With MSG_NOSIGNAL a driver that has gone away makes send fail instead of raising SIGPIPE,
    // which would end the test process.
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[65536];
        // Completeness is tested before each recv, because another recv on a connection the driver
        // keeps open would block.
        for (ssize_t got; !complete(response) && (got = recv(connection, buffer, sizeof buffer, 0)) > 0;)
            response.append(buffer, static_cast<std::size_t>(got));
    }
    close(connection);
    // After a failed connect or send the response is empty, which has no end of a head, so the
    // result is nullopt.
    return responseBody(response);
}

}  // namespace nimbra::testing
