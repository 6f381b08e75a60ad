// Composition of the sample page of the print settings.
#include "core/report/SamplePage.h"

#include "core/report/SettingsCatalogue.h"

namespace vrt {

namespace {

// Both bars are written even around empty parts, because the place of a part is known only by the
// bars before it: a lone "-%d-" on the right becomes "||-%d-".
QString joined(const QString& left, const QString& centre, const QString& right) {
    return left + u'|' + centre + u'|' + right;
}

// Passes the number on unchanged, fractions included; callers that need a whole number cast it
// themselves.
double trimmedNumber(const SettingsRecords& s, Setting setting) {
    return settingNumber(s, setting);
}

} // namespace

// "%d" stays in the text as the mark for the page number, while the total of 10 in the last format
// is plain text.
QString samplePageNumber(int formatIndex) {
    switch (formatIndex) {
    case 0:
        return u".%d."_qs;
    case 1:
        return u"-%d-"_qs;
    case 2:
        return u"%d"_qs;
    case 3:
        return u"第 %d 页"_qs;
    case 4:
        return u"第 %d 页 共 10 页"_qs;
    default:
        return {};
    }
}

QString sampleHeaderText(const SettingsRecords& s, int formatIndex, bool footer) {
    const bool printed = settingOn(s, footer ? Setting::PrintPageFooter : Setting::PrintPageHeader);
    const bool centred =
        settingOn(s, footer ? Setting::PageFooterCentred : Setting::PageHeaderCentred);
    // Without numbers `p` is empty, but the position is still followed below, so the text keeps
    // its place.
    const bool noNumbers = trimmedNumber(s, Setting::NumberedPages) == 4;
    const QString p = noNumbers ? QString() : samplePageNumber(formatIndex);
    const QString t = s.text(footer ? Setting::PageFooterText : Setting::PageHeaderText).trimmed();
    // The header's positions are 3, 4, 5 (right, left, centre at the top), the footer's 0, 1, 2.
    const int position =
        static_cast<int>(trimmedNumber(s, Setting::PageNumberPosition)) - (footer ? 0 : 3);
    // Parts text and number where they share a place: text "A" on the left with "-%d-" gives "A
    // -%d-||".
    const QString two = u"  "_qs;
    if (!printed) {
        if (noNumbers) return u"|| "_qs;
        // One setting serves header and footer, so the number lands in at most one of them. A
        // setting of 5 is position 2 for the header, giving "|-%d-|", and matches no case for the
        // footer, which then gets no number.
        switch (position) {
        case 0:
            return joined({}, {}, p);
        case 1:
            return joined(p, {}, {});
        case 2:
            return joined({}, p, {});
        default:
            return joined({}, {}, {});
        }
    }
    // The text holds the centre, so only a centred number has to be joined to it.
    if (centred) {
        switch (position) {
        case 0:
            return joined({}, t, p);
        case 1:
            return joined(p, t, {});
        case 2:
            return joined({}, t + two + p, {});
        default:
            return joined({}, t, {});
        }
    }
    // The text stands on the left here, and position 1 is the case where the number follows it.
    switch (position) {
    case 0:
        return joined(t, {}, p);
    case 1:
        return joined(t + two + p, {}, {});
    case 2:
        return joined(t, p, {});
    default:
        return joined(t, {}, {});
    }
}

// Uplift alone decides the first two places; single-cycle counts only for the third.
SampleChart sampleChart(const SettingsRecords& s, SamplePlace place) {
    const bool uplift = settingOn(s, Setting::PrintUpliftCurves);
    const bool single = settingOn(s, Setting::PrintHorizontalSingleCycleCurves);
    switch (place) {
    case SamplePlace::Qs:
        return uplift ? SampleChart::QsCurve : SampleChart::QsChart;
    case SamplePlace::Slgq:
        return uplift ? SampleChart::DeltaLgU : SampleChart::SlgqChart;
    case SamplePlace::Slgt:
        // The s-t curve comes before the uplift test, so it wins over uplift, but single-cycle
        // rules it out, as in the report's own curve pages.
        if (settingOn(s, Setting::PrintStCurveForSlgt) && !single) return SampleChart::StCurve;
        if (uplift || single)
            return settingOn(s, Setting::SlgtAxisConcise) ? SampleChart::SlgtTicked
                                                          : SampleChart::SlgtCurve;
        return SampleChart::SlgtChart;
    }
    return SampleChart::QsChart;
}

void PrintDemo(ReportDocument& doc, const SettingsRecords& s, const SampleMargins& base,
               const SampleChartSource& charts) {
    const double T = trimmedNumber(s, Setting::TopMargin),
                 Bm = trimmedNumber(s, Setting::BottomMargin);
    const double L = trimmedNumber(s, Setting::LeftMargin),
                 R = trimmedNumber(s, Setting::RightMargin);
    // The base margins hold unless a setting is in range, and a setting adds ten units for each of
    // its own: 25 adds 250, while -1 leaves the base as it is.
    double top = base.top, bottom = base.bottom, left = base.left, right = base.right;
    if (T >= 0 && T < ReportDocument::PageHeight - 300) top = base.top + 10 * T;
    if (Bm >= 0) bottom = base.bottom + 10 * Bm;
    if (L >= 0 && L < ReportDocument::PageWidth - 300) left = base.left + 10 * L;
    if (R >= 0 && R < ReportDocument::PageWidth - 300) right = base.right + 10 * R;
    // The order here is left, top, right, bottom, unlike the order of the fields in SampleMargins.
    doc.setMargins(left, top, right, bottom);
    doc.startDoc();

    const int format = static_cast<int>(trimmedNumber(s, Setting::PageNumberFormat));
    doc.setHeader(sampleHeaderText(s, format, false));
    doc.setFooter(sampleHeaderText(s, format, true));
    const bool header = settingOn(s, Setting::PrintPageHeader),
               footer = settingOn(s, Setting::PrintPageFooter);
    // 3 is both, 2 the header alone, 1 the footer alone, 0 neither. The texts are set in any case;
    // this code tells which are in use.
    doc.setHeaderFooterCode(header && footer ? 3 : header ? 2 : footer ? 1 : 0);

    doc.setFontSize(13);
    doc.paragraph({});
    doc.setFontSize(18);
    // Bold stays on until it is switched off, which the signature line does for itself.
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(u"荷载试验曲线图"_qs);
    doc.setFontSize(15);
    doc.paragraph({});

    // The heading block of a curve page, without its texts.
    doc.setTableBorder(settingOn(s, Setting::NoHeadingTableOnCurvePages) ? 0 : 7);
    doc.startTable();
    doc.tableSet(TableSetting::Cols, u"3"_qs);
    doc.tableSet(TableSetting::Rows, u"3"_qs);
    // The frame shrinks as the margins grow: L = R = 20 gives 2800. The row height below follows
    // the top and bottom margins in the same way.
    doc.tableSet(TableSetting::ColWidth, 0, 0, QString::number(3000 - 5 * L - 5 * R));
    doc.tableSet(TableSetting::RowHeight, 0, 0, u"500"_qs);
    doc.tableSet(TableSetting::RowHeight, 3, 0, QString::number(10980 - 5 * T - 5 * Bm));
    doc.tableSet(TableSetting::Align, 0, 0, QString::number(ReportAlign::Centre));
    doc.tableSet(TableSetting::ColSpan, 1, 1, u"2"_qs);
    // Rows and columns count from 1, so this joins all three cells of the last, tall row into one
    // frame for the charts.
    doc.tableSet(TableSetting::ColSpan, 3, 1, u"3"_qs);
    doc.endTable();

    // Charts move by five units for each unit of margin, half of what the margin itself moves.
    // Without a chart source an empty list is drawn, so the layout still runs.
    const auto place = [&](SamplePlace where, double x, double y, double w, double h) {
        doc.drawChart(charts ? charts(sampleChart(s, where)) : DisplayList{}, x + 5 * L, y + 5 * T,
                      w, h);
    };
    // Without reduced curves the sample shows one large Q-s place, whichever curves are switched
    // on.
    if (!settingOn(s, Setting::PrintReducedCurves)) {
        place(SamplePlace::Qs, 1500, 2800, 60, 70);
    } else {
        const int q = static_cast<int>(trimmedNumber(s, Setting::PrintQsCurve));
        const int t = static_cast<int>(trimmedNumber(s, Setting::PrintSlgtCurve));
        const int g = static_cast<int>(trimmedNumber(s, Setting::PrintSlgqCurve));
        std::vector<SamplePlace> chosen;
        if (q == 1) chosen.push_back(SamplePlace::Qs);
        if (t == 1) chosen.push_back(SamplePlace::Slgt);
        if (g == 1) chosen.push_back(SamplePlace::Slgq);
        // The sum picks the layout, but only values of exactly 1 enter `chosen`. A stored 2 with
        // two zeros sums to 2 with nothing chosen, hence the size checks before indexing.
        switch (q + t + g) {
        case 1:
            if (!chosen.empty()) place(chosen[0], 4000, 5000, 33, 38);
            break;
        case 2:
            if (chosen.size() == 2) {
                place(chosen[0], 4000, 3500, 33, 38);
                place(chosen[1], 4000, 8500, 33, 38);
            }
            break;
        case 3:
            // Two places side by side and the third below the first.
            place(SamplePlace::Qs, 1700, 3500, 30, 38);
            place(SamplePlace::Slgq, 6000, 3500, 30, 38);
            place(SamplePlace::Slgt, 1700, 8500, 30, 38);
            break;
        default:
            break;
        }
    }

    // The curve pages' digit of the signature lines.
    if (const QString digits = s.text(Setting::SignatureLines);
        digits.size() >= 5 && digits[4] == u'1') {
        doc.setBold(false);
        doc.paragraph({});
        doc.paragraph(u"试  验："_qs + QString(50, u' ') + u"校  核："_qs);
    }
    doc.endDoc();
}

} // namespace vrt
