// Reads the #include lines under src/ and fails when one runs the wrong way between the layers
// (engine < platform < game < content < app) or when module folders (src/<layer>/<folder>) include
// each other in a cycle. The engine's core folders include each other freely and count as one module.
//
//   include_layers SRC_DIR            check; prints every fault as "file:line: ..."
//   include_layers SRC_DIR --graph    also prints every module edge with one include that makes it
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest layer first: the position is the rank, so a new layer must go in at its right height. The
// message in main spells the order out separately.
const std::vector<std::string> kLayers = {"engine", "platform", "game", "content", "app"};
const std::set<std::string> kEngineCore = {"object", "runtime", "scene", "resources", "scheduling", "core"};
constexpr const char* kEngineCoreName = "engine/(core)";

// Both paths use forward slashes, and lines count from 1.
struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target;  // relative to src/
};

// An unknown folder ranks -1, below engine. Including it is therefore no layer fault, but a file
// inside it that includes any known layer is one.
int LayerRank(const std::string& layer) {
    const auto it = std::find(kLayers.begin(), kLayers.end(), layer);
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

std::vector<std::string> Parts(const std::string& relative) {
    std::vector<std::string> parts;
    for (const auto& p : fs::path(relative)) parts.push_back(p.string());
    return parts;
}

// src/<layer>/<folder>/...: the module is <layer>/<folder>; files right in src/<layer>/ are its root.
std::string ModuleOf(const std::string& relative) {
    // game/state/prefs_store.h gives game/state, engine/scene/x.h gives engine/(core) and
    // app/main.cpp gives app/(root). Deeper folders fold into the second level, so app/web/a/b.h
    // belongs to app/web. The path must not be empty, because front() is taken.
    const std::vector<std::string> parts = Parts(relative);
    if (parts.size() < 3) return parts.front() + "/(root)";
    if (parts[0] == "engine" && kEngineCore.count(parts[1])) return kEngineCoreName;
    return parts[0] + "/" + parts[1];
}

std::vector<Include> ReadIncludes(const fs::path& src) {
    // Matches the quoted form only, so includes in angle brackets are left out. It is static so
    // that the pattern is compiled once.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            // Counted before the match, so that skipped lines still advance the number.
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            // Our includes are written from src/; a name found next to the file is taken from there.
            fs::path target = src / m[1].str();
            if (!fs::exists(target)) target = entry.path().parent_path() / m[1].str();
            if (!fs::exists(target)) continue;  // a system or generated header
            // Resolving both paths removes ".." and links, so one header gets one name however it
            // was written: "../state/a.h" in game/ui/ becomes game/state/a.h. Without that it
            // could land in the wrong module.
            includes.push_back(
                {file, line,
                 fs::relative(fs::weakly_canonical(target), fs::weakly_canonical(src)).generic_string()});
        }
    }
    // Directory iteration has no fixed order. Sorting makes the output repeatable and decides
    // which include main keeps as the example for an edge.
    std::sort(includes.begin(), includes.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return includes;
}

// Strongly connected groups of modules (Tarjan); only groups of two or more are returned.
std::vector<std::set<std::string>> Cycles(const std::map<std::string, std::set<std::string>>& edges) {
    // index is the order of first visit; low is the smallest index found reachable through modules
    // still on the stack. For a->b, b->c, c->b the indexes are 0, 1, 2, and c lowers its low to 1.
    // b then has low equal to index and closes the group {b, c}, while a is left alone and
    // dropped.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::set<std::string>> groups;
    int next = 0;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (const auto it = edges.find(v); it != edges.end()) {
            for (const std::string& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // Modules already off the stack belong to a finished group and must not lower
                    // low, or separate groups would merge.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // Unequal values mean v belongs to a group whose root was visited earlier; it stays on the
        // stack until that root pops it.
        if (low[v] != index[v]) return;
        std::set<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.insert(w);
        } while (w != v);
        if (group.size() > 1) groups.push_back(group);
    };
    for (const auto& [v, _] : edges) {
        if (!index.count(v)) visit(v);
    }
    return groups;
}

}  // namespace

// Exits with 0 when there is no fault, 1 when there are faults and 2 when the folder argument is
// absent.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: include_layers SRC_DIR [--graph]\n");
        return 2;
    }
    const fs::path src = argv[1];
    const bool printGraph = argc > 2 && std::string(argv[2]) == "--graph";
    int faults = 0;

    std::map<std::string, std::set<std::string>> edges;
    // The pointers refer to elements of includes, so that vector must not grow or be reordered
    // once this map is filled.
    std::map<std::pair<std::string, std::string>, const Include*> example;
    const std::vector<Include> includes = ReadIncludes(src);
    for (const Include& inc : includes) {
        const std::string fromLayer = Parts(inc.file).front();
        const std::string toLayer = Parts(inc.target).front();
        if (LayerRank(toLayer) > LayerRank(fromLayer)) {
            std::printf(
                "src/%s:%d: %s includes %s, but %s may not depend on %s (layers: engine < platform < game < "
                "content < app)\n",
                inc.file.c_str(), inc.line, fromLayer.c_str(), inc.target.c_str(), fromLayer.c_str(),
                toLayer.c_str());
            ++faults;
        }
        const std::string from = ModuleOf(inc.file);
        const std::string to = ModuleOf(inc.target);
        // Creates an entry even for a module that includes nothing, so that it counts in the total
        // printed at the end.
        edges[to];
        // Includes within one module are no edge; this is also what lets the engine's core folders
        // include each other.
        if (from == to) continue;
        edges[from].insert(to);
        // emplace keeps the first include for a pair. It is stored together with the edge, so the
        // at() calls below find an entry for every edge.
        example.emplace(std::make_pair(from, to), &inc);
    }

    if (printGraph) {
        for (const auto& [from, targets] : edges) {
            for (const std::string& to : targets) {
                const Include* inc = example.at({from, to});
                std::printf("%s -> %s  (src/%s:%d)\n", from.c_str(), to.c_str(), inc->file.c_str(),
                            inc->line);
            }
        }
    }

    for (const std::set<std::string>& group : Cycles(edges)) {
        std::string names;
        for (const std::string& m : group) names += (names.empty() ? "" : ", ") + m;
        std::printf("error: the modules %s include each other in a cycle:\n", names.c_str());
        for (const std::string& from : group) {
            for (const std::string& to : edges[from]) {
                // A module in the cycle may also include modules outside it; those edges are not
                // part of the fault.
                if (!group.count(to)) continue;
                const Include* inc = example.at({from, to});
                std::printf("  src/%s:%d: %s -> %s\n", inc->file.c_str(), inc->line, from.c_str(),
                            to.c_str());
            }
        }
        // A cycle counts as one fault however many includes form it, while each include that
        // breaks the layer order counts by itself.
        ++faults;
    }
    if (faults) {
        std::printf(
            "%d include fault(s). Move the shared piece down a layer or into its own folder, or let the "
            "lower module take an interface the higher one implements.\n",
            faults);
        return 1;
    }
    std::printf("includes: %zu, modules: %zu, no layer runs the wrong way, no cycle between modules\n",
                includes.size(), edges.size());
    return 0;
}
