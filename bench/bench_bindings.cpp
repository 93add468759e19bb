// The start-up registration of the integrator's bindings, with and without
// the complete e-invoice binding.
//
// BM_WithoutComplete: a fresh registry gets the binding in use and the
// e-dispatch port. BM_WithComplete: the same, then the complete binding,
// its declaration read and expanded from the resource every time (the
// program reads it once, at start-up) and its 1,010 type registrations.
//
// The summary prints the medians in ms and their ratio.

#include "BenchSupport.h"

#include "edocs/BaglamaKayitlari.h"
#include "edocs/GenisBaglama.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace darvo;
using namespace darvo::bench;
using namespace darvo::edocs::soap;

namespace {

constexpr int kIterations = 50;

QByteArray declaration()
{
    QFile f(QStringLiteral(":/edocs/genis_baglama.tanim"));
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

void BM_WithoutComplete(benchmark::State& state)
{
    const KayitAdimi steps[] = {KayitAdimi::Kullanilan, KayitAdimi::Irsaliye};
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        KayitDefteri d;
        baglamalariKaydet(d, steps, SiraHatasi::Durdur);
        benchmark::DoNotOptimize(d.tipler().size());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["without"] = ms;
}

void BM_WithComplete(benchmark::State& state)
{
    const QByteArray text = declaration();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const GenisBaglama g = genisBaglamaOku(text);
        benchmark::DoNotOptimize(g.tipler.size());
        KayitDefteri d;
        baglamalariKaydet(d, kBaslangicSirasi, SiraHatasi::Durdur);
        benchmark::DoNotOptimize(d.tipler().size());
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    samples()["with"] = ms;
}

} // namespace

BENCHMARK(BM_WithoutComplete)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_WithComplete)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    const double without = sampleMedian("without"), with = sampleMedian("with");
    std::printf("\nmedians in ms\nregistration without the complete binding %.3f, with it %.3f; with/without %.1f\n",
                without, with, ratioOf(with, without));
    return 0;
}
