// A title page holding a long table, as an appraiser pastes an inventory
// into it: a heading, a table of three ruled columns (number, description,
// value) and a closing line, laid out the width of a letter page's text.
// Every row is as long as every other (lot numbers of four figures, values
// of four), so a table of four times the rows is four times the text.
//
// Laying a table out takes time in proportion to its rows: the verdict is
// the 3,000-row table's time over the 750-row one's, at most 4, and the
// largest table the reader takes (20,000 cells) within 3 seconds.

#include "platform/report/richtext.h"

#include "verdict.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

using namespace platform::report;

QString inventory(int rows)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28\\qc Schedule of Property\\par\\ql\\fs20\n");
    for (int r = 0; r < rows; ++r)
        rtf += QStringLiteral("\\trowd\\trgaph108\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx1200\\cellx7000\\cellx9000\n"
                              "\\intbl %1\\cell Oil on canvas, landscape with a river, signed lower left, row %1\\cell "
                              "$%2.00\\cell\\row\n")
                   .arg(r + 1, 4, 10, QChar('0'))
                   .arg(1000 + r * 37 % 9000);
    return rtf + QStringLiteral("\\pard End of the schedule\\par}");
}

void BM_LongTable(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QString rtf = inventory(rows);
    FontSpec font;
    font.face = QStringLiteral("Arial");
    font.size = 10;
    size_t lines = 0;
    for (auto _ : state) {
        const RichText laid = layoutRichText(rtf, font, Qt::black, 6.5 * 1200);
        lines = laid.lines.size();
        benchmark::DoNotOptimize(laid.height);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_LongTable)->Arg(750)->Arg(3000)->Arg(6666)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!benchverdict::initializeInterleaved(argc, argv, 5))
        return 1;
    benchverdict::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchverdict::ratioAtMost(collector, "a 3,000-row table laid out / a 750-row one", "BM_LongTable/3000",
                              "BM_LongTable/750", 4.0);
    if (const double s = collector.seconds("BM_LongTable/6666"); s > 0)
        benchverdict::atMost("a table of 19,998 cells laid out", s, 3.0, " s");
    benchmark::Shutdown();
    return 0;
}
