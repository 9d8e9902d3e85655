// doc_links_test.cpp -- every relative link of README.md and docs/*.md names a file that is there, and its
// #anchor a heading of that file, so that a page moved or a heading renamed does not leave readers at a dead end
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = VEXA_SOURCE_DIR;
// README.md promises a newcomer's five minutes.
constexpr int kReadmeMostLines = 220;

std::vector<fs::path> MarkdownPages()
{
    std::vector<fs::path> pages = {kSourceDir / "README.md"};
    for (const auto& entry : fs::directory_iterator(kSourceDir / "docs")) {
        if (entry.path().extension() == ".md") {
            pages.push_back(entry.path());
        }
    }
    return pages;
}

std::vector<std::string> Lines(const fs::path& page)
{
    std::ifstream in(page);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool IsFence(const std::string& line) { return line.rfind("```", 0) == 0; }

// An indented line is code, and so is a fenced block; neither holds links.
bool IsCode(const std::string& line) { return line.rfind("    ", 0) == 0 || line.rfind("\t", 0) == 0; }

// GitHub's anchor of a heading: lower case, punctuation but "-" and "_" dropped, blanks made "-".
std::string Slug(const std::string& heading)
{
    std::string slug;
    for (unsigned char c : heading) {
        if (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80) {
            slug += static_cast<char>(std::tolower(c));
        } else if (c == ' ') {
            slug += '-';
        }
    }
    return slug;
}

std::set<std::string> Anchors(const fs::path& page)
{
    std::set<std::string> anchors;
    bool inFence = false;
    for (const std::string& line : Lines(page)) {
        inFence = inFence != IsFence(line);
        static const std::regex heading(R"(^#{1,6} +(.*?) *$)");
        std::smatch match;
        if (!inFence && std::regex_match(line, match, heading)) {
            anchors.insert(Slug(match[1]));
        }
    }
    return anchors;
}

// The targets of a line's links [text](target), without a title and with inline code left out.
std::vector<std::string> LinkTargets(std::string line)
{
    static const std::regex code("`[^`]*`");
    line = std::regex_replace(line, code, "");
    static const std::regex link(R"(\]\(([^)\s]+)[^)]*\))");
    std::vector<std::string> targets;
    for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it) {
        targets.push_back((*it)[1]);
    }
    return targets;
}

bool IsExternal(const std::string& target)
{
    return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

// Why a relative target does not resolve from the page, or empty when it does.
std::string Dead(const fs::path& page, const std::string& target)
{
    const size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    const fs::path resolved = file.empty() ? page : page.parent_path() / file;
    if (!fs::exists(resolved)) {
        return "no file " + resolved.lexically_normal().string();
    }
    if (hash == std::string::npos) {
        return {};
    }
    const std::string anchor = target.substr(hash + 1);
    if (resolved.extension() != ".md" || Anchors(resolved).count(anchor) == 0) {
        return "no heading #" + anchor + " in " + resolved.lexically_normal().string();
    }
    return {};
}

TEST(DocLinks, EveryRelativeLinkNamesAFileAndHeadingThatAreThere)
{
    for (const fs::path& page : MarkdownPages()) {
        const std::vector<std::string> lines = Lines(page);
        bool inFence = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            inFence = inFence != IsFence(lines[i]);
            if (inFence || IsCode(lines[i])) {
                continue;
            }
            for (const std::string& target : LinkTargets(lines[i])) {
                if (!IsExternal(target)) {
                    EXPECT_EQ(Dead(page, target), "")
                        << fs::relative(page, kSourceDir).string() << ":" << i + 1 << ": " << target;
                }
            }
        }
    }
}

TEST(DocLinks, HeadingsBecomeGitHubsAnchors)
{
    const struct {
        const char* heading;
        const char* anchor;
    } cases[] = {
        {"param.txt", "paramtxt"},
        {"What is kept and what is added", "what-is-kept-and-what-is-added"},
        {"Models (.kzm)", "models-kzm"},
        {"One helper for each job of the tests", "one-helper-for-each-job-of-the-tests"},
        {"vexa-check", "vexa-check"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Slug(c.heading), c.anchor);
    }
}

TEST(DocLinks, LinksInCodeAreNotLinks)
{
    EXPECT_EQ(LinkTargets("see [a](docs/a.md) and `[b](c)` and [d](e.md#f \"title\")"),
              (std::vector<std::string>{"docs/a.md", "e.md#f"}));
}

TEST(DocLinks, ReadmeStaysShort)
{
    EXPECT_LE(Lines(kSourceDir / "README.md").size(), size_t(kReadmeMostLines));
}

}  // namespace
