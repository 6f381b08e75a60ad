// Every standard of the catalogue: a small generated multi-cycle test of that standard draws
// each of its curves, or says the curve is not available yet; never an empty drawing without a
// word, never an exception; and the menu and the toolbar name each curve command for the chart
// it draws.
#include "core/app/MenuStates.h"
#include "core/app/MenuTools.h"
#include "core/charts/CurveViews.h"
#include "core/model/GaugeSelection.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/ToolStates.h"
#include "core/standards/StandardCatalogue.h"
#include "core/standards/StandardFacts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// Cycles back to 100 kN with levels of 20 minutes (long enough for the creep table), read
// with gauges 1#, 3# and 4#.
std::unique_ptr<Session> catalogueTest(const StandardEntry& entry) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/C1.vrt");
    s->test.StandardCode = entry.StandardCode;
    s->test.TestTypeCode = entry.TestTypeCode;
    s->test.LoadInKn = true;
    s->test.ChannelEnabled = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    int n = 0, minute = 0;
    const float loads[] = {100, 200, 100, 300, 100, 400};
    float settled = 0;
    for (float load : loads) {
        RecordRow& start = s->test.RecordTable[n++];
        start.Time.setAscii("--:--");
        start.RawTime.setAscii("--:--");
        start.Values[Value::Load] = start.Raw[0] = load;
        for (int t = 0; t <= 20; t += 5) {
            const QByteArray time = QStringLiteral("%1:%2")
                                        .arg(8 + minute / 60, 2, 10, QLatin1Char('0'))
                                        .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            minute += 5;
            settled += load / 1000.0f;
            RecordRow& r = s->test.RecordTable[n++];
            r.Time.setAscii(time.constData());
            r.RawTime.setAscii(time.constData());
            r.Values[Value::Load] = r.Raw[0] = load;
            for (int g = 0; g < 4; ++g) r.Values[Value::Gauge1 + g] = settled * (1 + 0.1f * g);
        }
    }
    s->test.ReadingCount = s->test.RawRowCount = n;
    InitGaugeCurveSelection(*s);
    recompute(*s);
    return s;
}

TEST(CatalogueCurves, EveryStandardDrawsEachCurveOrSaysItCannotYet) {
    int drawn = 0;
    for (const StandardEntry& entry : StandardCatalogue::shipped().all()) {
        if (entry.StandardCode >= 90000) continue; // custom standards
        SCOPED_TRACE(entry.StandardCode);
        std::unique_ptr<Session> s;
        ASSERT_NO_THROW(s = catalogueTest(entry));
        ASSERT_GE(s->derived.LevelCount(), 5);
        std::vector<int> curves{QsCurve, SlgqCurve, SlgtCurve};
        if (inFamily(entry.StandardCode, StandardFamily::T1T2Times)) {
            curves.push_back(DeltaSlgtCurve);
            curves.push_back(AlphaLoadCurve);
        }
        for (int curve : curves) {
            SCOPED_TRACE(curve);
            ChartContext context;
            ChartCanvas canvas;
            CommandResult result;
            ASSERT_NO_THROW(result = showCurve(*s, curve, context, canvas));
            if (result.changed()) {
                // A frame, a curve: texts and more than the axes' lines.
                EXPECT_GT(canvas.calls().size(), 30u);
                ++drawn;
            } else {
                EXPECT_FALSE(result.message.text.isEmpty());
            }
        }
    }
    EXPECT_GT(drawn, 600);
}

TEST(CatalogueCurves, EachCurveCommandIsNamedForTheChartItDraws) {
    // The chart's title as the menu item and the button say it: without its blanks, or in the
    // short form where the title is too long for a button.
    const auto named = [](QString title) {
        title.remove(u' ');
        return title == u"锚杆荷载-弹性位移、荷载-塑性位移曲线"
                   ? QStringLiteral("弹性位移、塑性位移曲线")
                   : title;
    };
    const char* keys[] = {"miCQS", "miClgQ", "miClgt"};
    int compared = 0;
    for (const StandardEntry& entry : StandardCatalogue::shipped().all()) {
        if (entry.StandardCode >= 90000) continue;
        SCOPED_TRACE(entry.StandardCode);
        const std::unique_ptr<Session> s = catalogueTest(entry);
        ToolStates tools;
        updateMenuStates(*s, {}, tools);
        for (int curve : {QsCurve, SlgqCurve, SlgtCurve}) {
            SCOPED_TRACE(curve);
            ChartContext context;
            ChartCanvas canvas;
            if (!showCurve(*s, curve, context, canvas).changed()) continue;
            QStringList titles;
            for (const DrawCall& c : canvas.calls())
                if (c.kind == DrawCall::Kind::Text && c.text.contains(u"曲线")) titles << c.text;
            ASSERT_EQ(titles.size(), 1) << titles.join(u'|').toStdString();
            const QString key = QString::fromLatin1(keys[curve - 1]);
            // The menu item adds its access key.
            EXPECT_EQ(tools.caption(QStringLiteral("mnuCurve"), key),
                      withCurveAccessKey(keys[curve - 1], named(titles[0])));
            EXPECT_EQ(tools.caption(QStringLiteral("barStandard"), key), named(titles[0]));
            ++compared;
        }
    }
    EXPECT_GT(compared, 600);
}

} // namespace
