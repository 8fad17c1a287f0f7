// salarii-grafic: the chart of `salarii-cli statistics --chart FILE`, drawn
// with Qt Charts as the statistics window draws it. A program of its own so
// that salarii-cli stays without Qt; salarii-cli runs it with its arguments.

#include <QApplication>
#include <QChart>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/cli_operator.h"
#include "common/company_lock.h"
#include "common/errors.h"
#include "common/ui/chart_file.h"
#include "common/ui/display_check.h"
#include "company/work_context.h"
#include "reports/ui/year_charts.h"
#include "reports/year_figures.h"

namespace {

// Draws the year's chart into the file and prints the file name and the number of computed months.
// Wrong options leave as UsageError, which main turns into exit code 2; a chart that can't be
// saved returns 1.
int Chart(const std::vector<std::string>& words) {
    const cli::Args args(words, {}, {"company", "date", "operator", "root", "place", "chart"});
    cli::ApplyRootOption(args);
    const common::CalendarDate date = cli::RequireDate(args);
    const std::string file = args.Require("chart");
    // The ending is accepted in all small or all capital letters: "an.PNG" passes, "an.Png" is
    // refused.
    if (!file.ends_with(".png") && !file.ends_with(".svg") && !file.ends_with(".PNG") &&
        !file.ends_with(".SVG")) {
        throw cli::UsageError("--chart: un fisier .png sau .svg, nu " + file);
    }
    // Without --place the value is -1. It goes both to the figures and to the title, so the two
    // speak of the same selection.
    const std::int32_t place = args.GetInt("place", -1);

    // Must come before the application object, because Qt picks its platform while that is
    // constructed. The offscreen platform lets the chart be drawn without a display.
    if (!common::ui::DisplayAvailable()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt gets a command line of its own, so it doesn't interpret the options of this command.
    // QApplication keeps references to argc and argv, which must stay valid as long as it lives;
    // hence the statics.
    static int argc = 1;
    static char name[] = "salarii-grafic";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    common::CliOperator op(false);
    company::WorkContext ctx;
    cli::OpenCompany(ctx, op, args, date, common::LockKind::kShared);
    const std::vector<reports::MonthFigures> months = reports::YearFigures(ctx, op, date, place);
    // The chart is owned here and declared after the application, so it is destroyed before it, as
    // Qt's graphics objects need.
    std::unique_ptr<QChart> chart(
        reports::ui::YearChart(months, reports::ui::YearChartTitle(ctx, date.year, place)));
    QString error;
    if (!common::ui::SaveChart(chart.get(), QString::fromStdString(file), QSize(1100, 620),
                               &error)) {
        std::fprintf(stderr, "salarii-cli statistics: %s\n", error.toStdString().c_str());
        return 1;
    }
    std::printf("%s\n", file.c_str());
    std::size_t computed = 0;
    // Months not computed are still handed to the chart; they are left out only of this count.
    for (const auto& m : months) computed += m.computed ? 1 : 0;
    std::printf("%zu luni in grafic\n", computed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    common::SetLockHolderProgram("salarii-cli statistics --chart");
    try {
        const int code = Chart(words);
        cli::CloseCompany();
        // Usage errors have their own handler ahead of the general one, so that they end with 2
        // and other standard exceptions with 1.
        return code;
    } catch (const cli::UsageError& e) {
        std::fprintf(stderr, "salarii-cli statistics: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "salarii-cli statistics: %s\n", e.what());
        return 1;
    }
}
