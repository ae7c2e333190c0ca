// Reading stored forms as they grow: a list of N empty documents and one macro of N empty items
// read into the components and written back (formconv reload), the text notation of N
// documents turned into the binary form, and the tree display of N documents rebuilt, for an
// outline as deep as it is long and for one that is a single level wide. Each size is twice the one before; after the runs a
// table gives, per doubling, how much the CPU time and the peak memory of one read grew (2.0 is
// linear).
#include "docs/FormReload.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "kit/controls/TreeDisplay.h"
#include "kit/formstream/FormText.h"
#include "kit/objects/Form.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

QByteArray shortString(const QByteArray& s)
{
    return char(s.size()) + s;
}

// TDocs Docs1 with N items in List (each item start and end mark only).
QByteArray documents(int n)
{
    return "TPF0" + shortString("TDocs") + shortString("Docs1") + shortString("List") + '\x0e'
           + QByteArray("\x01\x00", 2).repeated(n) + QByteArray(3, '\0');
}

// One document whose MacroBack holds N items.
QByteArray macroItems(int n)
{
    return "TPF0" + shortString("TDocs") + shortString("Docs1") + shortString("List") + '\x0e' + '\x01'
           + shortString("MacroBack") + '\x0e' + QByteArray("\x01\x00", 2).repeated(n) + QByteArray(5, '\0');
}

QByteArray documentText(int n)
{
    return "object Docs1: TDocs\n  List = <" + QByteArray("\n    item\n      Title = 'a'\n    end").repeated(n)
           + ">\nend\n";
}

// A value of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The peak memory of one read: done in a child process, as the growth of its resident set from
// where it started to its high-water mark (both after the free heap is given back), so every
// size starts from the same state.
template <class Read>
double peakGrowth(const QByteArray& input, Read read)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        // free heap goes back to the system and the high-water mark starts again from here
        malloc_trim(0);
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        if (clearRefs.open(QIODevice::WriteOnly))
            clearRefs.write("5");
        clearRefs.close();
        const long before = statusKb("VmRSS");
        {
            auto result = read(input);
            benchmark::DoNotOptimize(result);
        }
        const double grown = double(statusKb("VmHWM") - before) * 1024.0;
        [[maybe_unused]] const ssize_t n = ::write(fds[1], &grown, sizeof grown);
        _exit(0);
    }
    ::close(fds[1]);
    double grown = 0;
    if (pid < 0 || ::read(fds[0], &grown, sizeof grown) != ssize_t(sizeof grown))
        grown = 0;
    ::close(fds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return grown;
}

template <class Read>
void run(benchmark::State& state, const QByteArray& input, Read read)
{
    for (auto _ : state) {
        auto result = read(input);
        benchmark::DoNotOptimize(result);
    }
    state.counters["input_bytes"] = double(input.size());
    state.counters["peak_bytes"] = peakGrowth(input, read);
}

void BM_ReloadDocuments(benchmark::State& state)
{
    run(state, documents(int(state.range(0))), [](const QByteArray& in) { return FormReload::reloadForm(in); });
}
BENCHMARK(BM_ReloadDocuments)->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

void BM_ReloadMacroItems(benchmark::State& state)
{
    run(state, macroItems(int(state.range(0))), [](const QByteArray& in) { return FormReload::reloadForm(in); });
}
BENCHMARK(BM_ReloadMacroItems)->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

void BM_TextToBinaryDocuments(benchmark::State& state)
{
    run(state, documentText(int(state.range(0))), [](const QByteArray& in) { return FormText::formTextToBinary(in); });
}
BENCHMARK(BM_TextToBinaryDocuments)->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

// Assigning the tree display to a document set of N documents: the old nodes deleted, a node
// made per document. Deep: document i at level i; wide: one document with N - 1 children.
void treeRebuild(benchmark::State& state, bool deep)
{
    const int n = int(state.range(0));
    Form form;
    auto* docs = new TDocs(&form);
    for (int i = 0; i < n; ++i)
        docs->DocList()->Add(deep ? i : qMin(i, 1));
    auto* tree = new TreeDisplay(&form);
    for (auto _ : state) {
        docs->setDocDisplay(nullptr);
        docs->setDocDisplay(tree);
    }
    state.counters["nodes"] = double(tree->nodeCount());
}

void BM_TreeRebuildDeep(benchmark::State& state) { treeRebuild(state, true); }
BENCHMARK(BM_TreeRebuildDeep)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

void BM_TreeRebuildWide(benchmark::State& state) { treeRebuild(state, false); }
BENCHMARK(BM_TreeRebuildWide)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

// The console output, then per benchmark the growth from each size to the next.
class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0)
                continue;
            const auto held = r.counters.find("peak_bytes");
            m_sizes[r.run_name.function_name].push_back(
                {r.run_name.args, r.GetAdjustedCPUTime(), held == r.counters.end() ? 0.0 : double(held->second)});
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGrowth per doubling of the input (2.0 = linear):\n");
        for (const auto& [name, sizes] : m_sizes) {
            std::printf("%s\n", name.c_str());
            for (size_t i = 1; i < sizes.size(); ++i) {
                const Size& a = sizes[i - 1];
                const Size& b = sizes[i];
                std::printf("  %6s -> %6s  cpu time x%.2f  peak memory x%.2f\n", a.args.c_str(), b.args.c_str(),
                            a.time > 0 ? b.time / a.time : 0.0, a.held > 0 ? b.held / a.held : 0.0);
            }
            // over the whole range, which a single noisy size does not sway
            if (sizes.size() > 1 && sizes.front().time > 0 && sizes.front().held > 0) {
                const double steps = double(sizes.size() - 1);
                std::printf("  over all sizes, per doubling: cpu time x%.2f  peak memory x%.2f\n",
                            std::pow(sizes.back().time / sizes.front().time, 1.0 / steps),
                            std::pow(sizes.back().held / sizes.front().held, 1.0 / steps));
            }
        }
    }

private:
    struct Size {
        std::string args;
        double time;
        double held;
    };
    std::map<std::string, std::vector<Size>> m_sizes;
};

} // namespace

int main(int argc, char** argv)
{
    // the components live on a form, which needs an application; nothing is shown
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
