#pragma once

// The item a label's NewItem made, whether the libraries answer a pointer or,
// as before, a reference, so that scripts/bench_compare builds the benchmarks
// against earlier commits too.
template <class T>
T& BenchMade(T* aItem) {
    return *aItem;
}
template <class T>
T& BenchMade(T& aItem) {
    return aItem;
}
