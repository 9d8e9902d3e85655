// include_rules_test.cpp -- every #include of the program held against the table of allowed includes in
// docs/architecture.md, so that the folders say what may use what
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = VEXA_SOURCE_DIR;
const char* const kTableHeading = "## Allowed includes";
const char* const kCheckedFolders[] = {"app", "dialogs", "fuzz", "model", "sim", "tests", "tools", "view"};

// A folder or file of the table's first column, and the entries of its second.
using IncludeTable = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> BacktickedWords(const std::string& text)
{
    std::vector<std::string> words;
    static const std::regex backticked("`([^`]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), backticked), end; it != end; ++it) {
        words.push_back((*it)[1]);
    }
    return words;
}

// The rows of the first table after the heading: | `folder/` | `entry`, `entry` ... |
IncludeTable ReadIncludeTable(std::istream& doc)
{
    IncludeTable table;
    std::string line;
    bool inSection = false;
    while (std::getline(doc, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == kTableHeading;
            continue;
        }
        static const std::regex row(R"(^\| *`([^`]+)` *\|(.*)\|\s*$)");
        std::smatch cells;
        if (inSection && std::regex_match(line, cells, row)) {
            table[cells[1]] = BacktickedWords(cells[2]);
        }
    }
    return table;
}

// The row that governs a file: the longest folder (or file) of the table that holds it.
const std::vector<std::string>* RowFor(const IncludeTable& table, const std::string& file)
{
    const std::vector<std::string>* found = nullptr;
    size_t longest = 0;
    for (const auto& [key, entries] : table) {
        const bool holds = key.back() == '/' ? file.rfind(key, 0) == 0 : file == key;
        if (holds && key.size() > longest) {
            longest = key.size();
            found = &entries;
        }
    }
    return found;
}

// "dir/" allows the files directly in dir, "dir/**" everything below it, "<wx/*>" every header whose name
// starts so; anything else is one header by its exact name.
bool EntryAllows(const std::string& entry, const std::string& header)
{
    if (entry.size() >= 3 && entry.compare(entry.size() - 3, 3, "/**") == 0) {
        return header.rfind(entry.substr(0, entry.size() - 2), 0) == 0;
    }
    if (entry.size() >= 2 && entry.compare(entry.size() - 2, 2, "*>") == 0) {
        return header.rfind(entry.substr(0, entry.size() - 2), 0) == 0;
    }
    if (entry.back() == '/') {
        return header.rfind(entry, 0) == 0 && header.find('/', entry.size()) == std::string::npos;
    }
    return header == entry;
}

// Headers outside the project that the table rules on: the toolkit, OpenGL and SDL. The standard library,
// the system's headers and the test and bench frameworks are free to every folder.
bool IsRuledLibraryHeader(const std::string& name)
{
    return name.rfind("wx/", 0) == 0 || name.rfind("GL/", 0) == 0 || name.rfind("SDL", 0) == 0;
}

struct Include {
    int line;
    std::string header;  // a project path ("sim/ship.h") or an outside one in angle brackets ("<wx/string.h>")
};

// Quoted names are the project's: from the source root, or beside the including file.
std::vector<Include> IncludesOf(const fs::path& file, const std::string& relativeDir)
{
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string line;
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch parts;
        if (!std::regex_search(line, parts, include)) {
            continue;
        }
        const std::string name = parts[2];
        if (parts[1] == "<") {
            if (IsRuledLibraryHeader(name)) {
                includes.push_back({number, "<" + name + ">"});
            }
        } else if (!fs::exists(kSourceDir / name) && fs::exists(file.parent_path() / name)) {
            includes.push_back({number, relativeDir + name});
        } else {
            includes.push_back({number, name});
        }
    }
    return includes;
}

bool IsSourceFile(const fs::path& path)
{
    return path.extension() == ".cpp" || path.extension() == ".h";
}

TEST(IncludeRulesTest, EntriesAllowTheirFolderTheirTreeOrOneHeader)
{
    struct Case {
        const char* entry;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"model/", "model/geometry.h", true},
        {"model/", "model/gl/texture.h", false},
        {"model/gl/", "model/gl/texture.h", true},
        {"tools/**", "tools/check/findings.h", true},
        {"tools/**", "toolsmith/x.h", false},
        {"view/new_game_settings.h", "view/new_game_settings.h", true},
        {"view/new_game_settings.h", "view/tu_t_form_area.h", false},
        {"<wx/*>", "<wx/glcanvas.h>", true},
        {"<wx/string.h>", "<wx/image.h>", false},
        {"<GL/*>", "<wx/string.h>", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryAllows(c.entry, c.header), c.allowed) << c.entry << " and " << c.header;
    }
}

TEST(IncludeRulesTest, TheLongestFolderOrFileOfTheTableGovernsAFile)
{
    std::istringstream doc("## Allowed includes\n\n| folder | may include |\n|---|---|\n"
                           "| `model/` | `model/` |\n| `model/gl/` | `model/`, `<GL/*>` |\n"
                           "| `model/picture.cpp` | `<wx/image.h>` |\n## Next\n| `sim/` | `sim/` |\n");
    const IncludeTable table = ReadIncludeTable(doc);
    ASSERT_EQ(table.size(), 3u) << "rows of the section only";
    EXPECT_EQ(*RowFor(table, "model/gl/texture.cpp"), (std::vector<std::string>{"model/", "<GL/*>"}));
    EXPECT_EQ(*RowFor(table, "model/picture.cpp"), std::vector<std::string>{"<wx/image.h>"});
    EXPECT_EQ(*RowFor(table, "model/picture.h"), std::vector<std::string>{"model/"});
    EXPECT_EQ(RowFor(table, "sim/ship.cpp"), nullptr);
}

TEST(IncludeRulesTest, EveryIncludeIsOneTheTableAllowsItsFolder)
{
    std::ifstream doc(kSourceDir / "docs/architecture.md");
    const IncludeTable table = ReadIncludeTable(doc);
    ASSERT_FALSE(table.empty()) << "no table under \"" << kTableHeading << "\" in docs/architecture.md";
    int checked = 0;
    for (const char* folder : kCheckedFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
            if (!entry.is_regular_file() || !IsSourceFile(entry.path())) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), kSourceDir).generic_string();
            const std::vector<std::string>* allowed = RowFor(table, file);
            if (allowed == nullptr) {
                ADD_FAILURE() << file << ": its folder has no row in the table of allowed includes";
                continue;
            }
            const std::string dir = fs::path(file).parent_path().generic_string() + "/";
            for (const Include& include : IncludesOf(entry.path(), dir)) {
                ++checked;
                bool ok = false;
                for (const std::string& e : *allowed) {
                    ok = ok || EntryAllows(e, include.header);
                }
                EXPECT_TRUE(ok) << file << ":" << include.line << ": includes " << include.header
                                << ", which the table of allowed includes does not allow there";
            }
        }
    }
    EXPECT_GT(checked, 0) << "no include found under " << kSourceDir;
}

}  // namespace
