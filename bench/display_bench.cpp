// The front end's list and menu work: filling a sorted list box (a folder of names, the
// editor's lists), and one menu update over a menu of many items (sort by draw order, hit
// tests, the items' own updates) with no input, as in a step where the player does nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/TavrelCommandLine.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemListBox.h"
#include "ui/TavrelDisplayMenu.h"

namespace {

// Names in an order far from sorted ("n7919", "n5838", ...).
std::string NameOf(int i, int n) { return "n" + std::to_string((i * 7919) % n); }

void BM_SortedListFill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TavrelDisplayItemListBox list;
    for (int i = 0; i < n; ++i) list.AddItem(NameOf(i, n).c_str(), nullptr);
    benchmark::DoNotOptimize(list.Entries);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortedListFill)->Arg(100)->Arg(1000)->Arg(4000);

void BM_MenuUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TavrelDisplayMenu menu;
  menu.Width = 1000;
  menu.Height = 1000;
  menu.ItemCount = n;
  menu.Items = new TavrelDisplayItem*[n];
  for (int i = 0; i < n; ++i) {
    auto* button = new TavrelDisplayItemButton;
    button->SetLayout(NameOf(i, n).c_str(), 0, nullptr, "Go", static_cast<float>(i % 30) * 30.0f,
                      static_cast<float>(i / 30) * 20.0f, 25.0f, 15.0f, (i * 31) % 7, -1, -1, 0xFFFFFFFFu);
    button->Index = i;
    menu.Items[i] = button;
  }
  TavrelCommandLine queue;
  float clock = 0.0f;
  for (auto _ : state) {
    clock += 0.01f;
    menu.Update(nullptr, &queue, nullptr, 0, 0, clock, 0.01f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MenuUpdate)->Arg(20)->Arg(200)->Arg(2000);

}  // namespace
