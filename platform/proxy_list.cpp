#include "platform/proxy_list.h"

#include <algorithm>
#include <cctype>

namespace proxy_list {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<std::string> entries(const std::string& list)
{
    std::vector<std::string> found;
    std::string current;
    for (const char c : list) {
        if (c == ';' || std::isspace(static_cast<unsigned char>(c))) {
            if (!current.empty()) {
                found.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        found.push_back(current);
    }
    return found;
}

// Glob match with '*' only, iterative so that no pattern can recurse deeply.
bool glob_match(const std::string& pattern, const std::string& text)
{
    size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

UrlParts url_parts(const std::string& url)
{
    UrlParts parts;
    const size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos) {
        return parts;
    }
    parts.scheme = lower(url.substr(0, scheme_end));
    std::string rest = url.substr(scheme_end + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string::npos) {
        rest = rest.substr(at + 1);
    }
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        parts.host =
            lower(rest.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else {
        parts.host = lower(rest.substr(0, rest.find(':')));
    }
    return parts;
}

std::vector<std::string> proxies_for_scheme(const std::string& list, const std::string& scheme)
{
    std::vector<std::string> own;
    std::vector<std::string> general;
    std::vector<std::string> socks; // only when nothing else serves
    for (const std::string& entry : entries(list)) {
        const size_t equals = entry.find('=');
        std::string target = equals == std::string::npos ? entry : entry.substr(equals + 1);
        if (target.empty()) {
            continue;
        }
        const std::string for_scheme =
            equals == std::string::npos ? std::string() : lower(entry.substr(0, equals));
        if (!for_scheme.empty() && for_scheme != "socks" && for_scheme != scheme) {
            continue;
        }
        const bool is_socks = for_scheme == "socks";
        if (target.find("://") == std::string::npos) {
            target = (is_socks ? "socks4://" : "http://") + target;
        }
        (is_socks ? socks : for_scheme.empty() ? general : own).push_back(target);
    }
    own.insert(own.end(), general.begin(), general.end());
    own.insert(own.end(), socks.begin(), socks.end());
    return own;
}

bool bypassed(const std::string& bypass_list, const std::string& host)
{
    const std::string name = lower(host);
    for (const std::string& entry : entries(bypass_list)) {
        const std::string pattern = lower(entry);
        if (pattern == "<local>") {
            if (name.find('.') == std::string::npos && name.find(':') == std::string::npos) {
                return true;
            }
        } else if (glob_match(pattern, name)) {
            return true;
        }
    }
    return false;
}

} // namespace proxy_list
