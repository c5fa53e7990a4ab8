// The main() of every benchmark that needs nothing more than a Qt application (QtBenchmarkApp).
#include "QtBenchmarkApp.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const QtBenchmarkApp app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
