// The tree view with 20,000 nodes: building it node by node as the
// navigation and catalog trees do (key, text, picture, expanded, colour,
// Tag), laying it out once, and finding nodes by key.
#include "runtime/ui/runtime.h"
#include "runtime/ui/tree/image_list.h"
#include "runtime/ui/tree/tree_view.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace kw::rt;

namespace {

constexpr int kGroups = 200;
constexpr int kPerGroup = 99; // 200 groups of 1 + 99 nodes: 20,000

// The pictures and the tree on the screen, kept by the runtime, which goes
// before the application does.
struct ShownTree {
    ShownTree() = default;
    ImageList images;
    TreeView tree;
    bool shown = false;
};

std::string keyOf(int group, int item)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "QELKWANTA%03d%03d", group, item);
    return buf;
}

void build(TreeView& tree)
{
    TreeModel& nodes = tree.nodes();
    for (int g = 0; g < kGroups; ++g) {
        const std::string parent = keyOf(g, 0);
        int at = nodes.add({{}, NodeRelation::Last, parent, "Group " + std::to_string(g), "folder", "open"});
        nodes.setExpanded(at, true);
        nodes.setBold(at, true);
        nodes.setTag(at, "<VEN>{C}QEL<\\VEN><APP>{C}KWANTA<\\APP>");
        for (int i = 1; i <= kPerGroup; ++i) {
            at = nodes.add({parent, NodeRelation::Child, keyOf(g, i), "Style " + std::to_string(i), "item", {}});
            nodes.setExpanded(at, true);
            nodes.setColor(at, QColor(0, 0, 128));
            nodes.setTag(at, "<VEN>{C}QEL<\\VEN><APP>{C}KWANTA<\\APP><PARENT>{C}" + parent + "<\\PARENT>");
        }
    }
}

TreeView& shownTree()
{
    ShownTree& s = Runtime::current().service<ShownTree>();
    if (!s.shown) {
        QPixmap p(16, 16);
        p.fill(Qt::blue);
        s.images.add("folder", p);
        p.fill(Qt::yellow);
        s.images.add("open", p);
        s.images.add("item", p);
        s.tree.setImageList(&s.images);
        s.tree.resize(300, 600);
        s.tree.show();
        QApplication::processEvents();
        s.shown = true;
    }
    return s.tree;
}

// Adding the nodes to a tree on the screen, without returning to the event
// loop (as a build does): the expanded flags are applied afterwards.
void BM_AddNodes(benchmark::State& state)
{
    TreeView& tree = shownTree();
    for (auto _ : state) {
        state.PauseTiming();
        tree.nodes().clear();
        QApplication::processEvents();
        state.ResumeTiming();
        build(tree);
    }
    state.SetItemsProcessed(state.iterations() * kGroups * (kPerGroup + 1));
}
BENCHMARK(BM_AddNodes)->Unit(benchmark::kMillisecond);

// The same, then the expanded flags applied and the rows laid out, up to
// where the last node is drawn.
void BM_AddNodesAndLayOut(benchmark::State& state)
{
    TreeView& tree = shownTree();
    for (auto _ : state) {
        state.PauseTiming();
        tree.nodes().clear();
        QApplication::processEvents();
        state.ResumeTiming();
        build(tree);
        benchmark::DoNotOptimize(tree.nodeRect(tree.nodes().count() - 1));
    }
}
BENCHMARK(BM_AddNodesAndLayOut)->Unit(benchmark::kMillisecond);

void BM_FindByKey(benchmark::State& state)
{
    TreeView& tree = shownTree();
    tree.nodes().clear();
    build(tree);
    std::vector<std::string> keys;
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i)
        keys.push_back(keyOf(static_cast<int>(rng() % kGroups), static_cast<int>(rng() % (kPerGroup + 1))));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.nodes().find(keys[i++ & 4095]));
    }
}
BENCHMARK(BM_FindByKey);

} // namespace
