// The folders of the program stand in layers, and an include points down
// them only. The order is the list in README's Layout section; this test
// reads it there, so the list and the check never part.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder name -> its layer, 0 the lowest.
using Layers = std::map<std::string, int>;

// The first fenced block of the Layout section: a layer a line, the lowest
// first, the folders of one layer separated by blanks. Empty when the
// section or its block is missing, or a folder is named twice.
Layers parseLayers(const std::string &readme)
{
    std::istringstream in(readme);
    std::string line;
    bool inSection = false, inBlock = false;
    Layers layers;
    int layer = 0;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(' ');
        const std::string trimmed = first == std::string::npos ? std::string() : line.substr(first);
        if (!inBlock && trimmed.rfind("#", 0) == 0) {
            if (inSection)
                break;
            inSection = trimmed == "### Layout";
            continue;
        }
        if (!inSection)
            continue;
        if (trimmed.rfind("```", 0) == 0) {
            if (inBlock)
                return layers;
            inBlock = true;
            continue;
        }
        if (!inBlock)
            continue;
        std::istringstream words(trimmed);
        std::string folder;
        bool any = false;
        while (words >> folder) {
            if (!layers.emplace(folder, layer).second)
                return {};
            any = true;
        }
        if (any)
            ++layer;
    }
    return {};
}

// The folder a path of the tree belongs to: `store/forms/x.h` is the
// store's, `platform/dbf/table.h` the table engine's, `apps/...` the programs'.
std::string folderOf(const std::string &path)
{
    const auto slash = path.find('/');
    if (slash == std::string::npos)
        return {};
    const std::string top = path.substr(0, slash);
    if (top != "platform")
        return top;
    const auto next = path.find('/', slash + 1);
    return next == std::string::npos ? std::string() : path.substr(0, next);
}

// The files a source file includes by a path from the top of `src/`, with
// their lines. `underSrc` says whether such a path names a file there, so
// system headers and a program's own files beside it are left out.
struct Include {
    int line;
    std::string path;
};
std::vector<Include> includesOf(const std::string &text, const std::function<bool(const std::string &)> &underSrc)
{
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<Include> found;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, include) && underSrc(m[1].str()))
            found.push_back({n, m[1].str()});
    }
    return found;
}

// What is wrong with one include of a file of `from`: empty when it stays in
// the folder or points to a lower layer.
std::string fault(const Layers &layers, const std::string &from, const std::string &included)
{
    const std::string to = folderOf(included);
    if (to == from)
        return {};
    const auto f = layers.find(from);
    if (f == layers.end())
        return from + " stands in no layer";
    const auto t = layers.find(to);
    if (t == layers.end())
        return to + " stands in no layer";
    if (t->second == f->second)
        return to + " stands beside " + from + ", in the same layer";
    if (t->second > f->second)
        return to + " stands above " + from;
    return {};
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path kRoot = TAVRELL_SOURCE_DIR;

Layers treeLayers()
{
    return parseLayers(readFile(kRoot / "README.md"));
}

bool isSource(const fs::path &p)
{
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp";
}

// Every folder of src/ has its place, and every name of the list is a folder.
TEST(Layering, EveryFolderHasALayer)
{
    const Layers layers = treeLayers();
    ASSERT_FALSE(layers.empty());
    std::set<std::string> folders{"apps", "tools"};
    for (const auto &entry : fs::directory_iterator(kRoot / "src")) {
        if (!entry.is_directory())
            continue;
        const std::string name = entry.path().filename().string();
        if (name != "platform") {
            folders.insert(name);
            continue;
        }
        for (const auto &layer : fs::directory_iterator(entry.path()))
            if (layer.is_directory())
                folders.insert("platform/" + layer.path().filename().string());
    }
    for (const std::string &f : folders)
        EXPECT_TRUE(layers.count(f)) << f << " stands in no layer of README's Layout";
    for (const auto &[name, layer] : layers)
        EXPECT_TRUE(folders.count(name)) << name << " is listed but is no folder";
}

TEST(Layering, EveryIncludePointsDown)
{
    const Layers layers = treeLayers();
    ASSERT_FALSE(layers.empty());
    const auto underSrc = [](const std::string &p) { return fs::is_regular_file(kRoot / "src" / p); };
    std::vector<std::string> faults;
    size_t files = 0;
    for (const char *top : {"src", "apps", "tools"}) {
        for (const auto &entry : fs::recursive_directory_iterator(kRoot / top)) {
            if (!entry.is_regular_file() || !isSource(entry.path()))
                continue;
            ++files;
            const std::string relative = fs::relative(entry.path(), kRoot).generic_string();
            const std::string from = std::string(top) == "src" ? folderOf(relative.substr(4)) : std::string(top);
            for (const Include &inc : includesOf(readFile(entry.path()), underSrc)) {
                const std::string why = fault(layers, from, inc.path);
                if (!why.empty())
                    faults.push_back(relative + ":" + std::to_string(inc.line) + ": " + inc.path + ": " + why);
            }
        }
    }
    EXPECT_GT(files, 0u) << "no sources read under " << kRoot;
    std::string all;
    for (const std::string &f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// The check itself, over a small order of its own.
TEST(Layering, AnIncludeThatPointsUpOrAsideIsFound)
{
    const Layers layers = parseLayers("# Title\n\n### Layout\n\nText.\n\n```text\ncommon\nplatform/os platform/rtf\n"
                                      "store\nshell\n```\n\n### Next\n\n```text\nnotalayer\n```\n");
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_FALSE(layers.count("notalayer")) << "only the Layout section's block counts";
    struct Case {
        const char *from;
        const char *included;
        bool faulty;
    } cases[] = {
        {"store", "store/forms/dialogs.h", false},       // its own folder, forms or not
        {"store", "common/messages.h", false},           // down
        {"store", "platform/os/files.h", false},         // down, into a platform layer
        {"platform/os", "platform/os/files.h", false},   // its own layer folder
        {"store", "shell/launcher.h", true},             // up one layer
        {"common", "store/session.h", true},             // up several
        {"platform/os", "platform/rtf/reader.h", true},  // aside, in the same layer
        {"platform/rtf", "store/session.h", true},       // a platform layer on a subsystem
        {"store", "workspace/window.h", true},           // a folder of no layer
        {"images", "common/messages.h", true},           // from a folder of no layer
    };
    for (const Case &c : cases)
        EXPECT_EQ(!fault(layers, c.from, c.included).empty(), c.faulty) << c.from << " -> " << c.included;
}

TEST(Layering, ABrokenListIsNoList)
{
    for (const char *readme : {
             "### Layout\n\nNo block.\n",
             "### Layout\n\n```text\ncommon\nstore\n",                // never closed
             "### Layout\n\n```text\ncommon\nstore common\n```\n",    // a folder twice
             "### Other\n\n```text\ncommon\n```\n",                   // not the Layout section
         })
        EXPECT_TRUE(parseLayers(readme).empty()) << readme;
}

TEST(Layering, IncludesAreReadByTheirPathFromSrc)
{
    const auto underSrc = [](const std::string &p) { return p.find('/') != std::string::npos && p != "QtCore/QString"; };
    const auto found = includesOf("#include \"store/session.h\"\n"
                                  "  #  include \"shell/launcher.h\"\n"
                                  "#include <QtCore/QString>\n"
                                  "#include \"local.h\"\n"
                                  "// see shell/launcher.h\n"
                                  "#include <common/tools.h>\n",
                                  underSrc);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path, "store/session.h");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].path, "shell/launcher.h");
    EXPECT_EQ(found[2].path, "common/tools.h");
    EXPECT_EQ(folderOf("platform/dbf/table.h"), "platform/dbf");
    EXPECT_EQ(folderOf("store/forms/dialogs.h"), "store");
}

} // namespace
